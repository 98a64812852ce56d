#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace rezori {

class BackgroundList;
class ExaminationIntake;
class StillCapture;
class TSystemParams;

// The background list window "后台采集": borderless, always on top at the
// top of the screen, sliding up until 27 pixels remain when the mouse
// leaves. It lists the day's rows of 当日队列表 and captures into the chosen
// row's folder through the one capture request.
class BackgroundListWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVisibleWhenUp = 27;

    BackgroundListWindow(TSystemParams& params, BackgroundList& list, StillCapture& still, ExaminationIntake& intake,
        QWidget* parent = nullptr);

    QTableView& rows() { return *rows_; }
    QPushButton& captureButton() { return *capture_; }
    QPushButton& quickNewButton() { return *quickNew_; }
    QPushButton& loadButton() { return *load_; }
    QCheckBox& handOverBox() { return *mainButton_; }

    void quickNew();  // "快速新建"
    void loadImages();  // "载入图像"
    void clearListed();  // "清空", asking first
    void removeChosen();  // "删除", asking first
    void toggleQuickNew();  // a double click on the list heading

signals:
    // Images went into the open examination.
    void stripPageRequested();
    // "启用主界面的“采集图像”按钮作为后台采集用" was switched.
    void handOverChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showRows();
    void tell(const QString& message);
    void listMenu(const QPoint& at);
    void openChosenFolder();

    TSystemParams& params_;
    BackgroundList& list_;
    StillCapture& still_;
    ExaminationIntake& intake_;
    QRadioButton* days_[3] = {};
    QComboBox* room_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableView* rows_ = nullptr;
    QLabel* bottomLine_ = nullptr;
    QPushButton* capture_ = nullptr;
    QPushButton* quickNew_ = nullptr;
    QPushButton* load_ = nullptr;
    QCheckBox* mainButton_ = nullptr;
    QCheckBox* earliest_ = nullptr;
    bool showingRows_ = false;
};

}  // namespace rezori
