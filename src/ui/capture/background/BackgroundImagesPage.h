#pragma once

#include "capture/background/BackgroundListFilter.h"

#include <QWidget>
#include <span>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace rezori {

class BackgroundCapture;
class ColumnTitleSort;
class ExaminationIntake;
class ImageMagnifier;
class TSystemParams;
struct BackgroundEntry;

// The page "后台图像": the list of background entries with its filters and
// menus, the current entry, and the preview of the chosen entry's images
// from which images are taken into the open examination.
class BackgroundImagesPage : public QWidget {
    Q_OBJECT

public:
    BackgroundImagesPage(TSystemParams& params, BackgroundCapture& background, ExaminationIntake& intake,
        QString bufferFolder, QWidget* parent = nullptr);

    BackgroundListFilter filter() const;
    // "刷新": reads the list again, keeping the chosen row when it is still listed.
    void refresh();
    // Shows a folder's ".jpg" files in the preview.
    void showFolder(const QString& folder);
    QString previewFolder() const { return previewFolder_; }

    QTableView& list() { return *list_; }
    QListWidget& preview() { return *preview_; }

    // The list's context menu entries, by their texts.
    void switchToChosen();  // "切换为当前后台状态"
    void renameChosen();  // "修改病人姓名"
    void retireChosen();  // "设为停用"
    void reuseChosen();  // "设为启用"
    void deleteChosen();  // "删除", asking first
    void copyPreviewToBuffer();  // "图像另存到缓冲区"
    void uploadChosen();  // "图像传送" → "上传到服务器"
    void downloadChosen();  // "图像传送" → "下载到本地"
    void choosePreviewFolder();  // "调试" → "手工指定图像列表路径"
    // The preview's context menu entries.
    void useChosenImage();  // "使用当前图像"
    void useAllImages();  // "使用所有图像"
    void magnifyChosenImage();  // "查看选中图像"
    void deleteChosenImage();  // "删除图像"

signals:
    // Images were taken into the open examination: its strip page comes forward.
    void stripPageRequested();

private:
    void buildFilters();
    void showCurrent();
    QString chosenNumber() const;
    void select(const QString& number);
    void rowChosen();
    void takeImages(const QStringList& files);
    void fillRow(int row, const BackgroundEntry& entry);
    void setChosenUsed(bool used);
    struct MenuEntry {
        const char* text;
        void (BackgroundImagesPage::*run)();
        bool needsChoice;  // disabled without a chosen row or image
        const char* submenu = nullptr;
    };
    void popUp(std::span<const MenuEntry> entries, bool chosen, const QPoint& at);
    void listMenu(const QPoint& at);
    void previewMenu(const QPoint& at);
    QStringList previewFiles() const;

    TSystemParams& params_;
    BackgroundCapture& background_;
    ExaminationIntake& intake_;
    QString bufferFolder_;
    QString previewFolder_;

    QComboBox* room_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QRadioButton* inUse_ = nullptr;
    QRadioButton* retired_ = nullptr;
    QRadioButton* all_ = nullptr;
    QLabel* currentName_ = nullptr;
    QLabel* currentNumber_ = nullptr;
    QLabel* currentCount_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    ColumnTitleSort* sort_ = nullptr;
    QListWidget* preview_ = nullptr;
    ImageMagnifier* magnifier_ = nullptr;
};

}  // namespace rezori
