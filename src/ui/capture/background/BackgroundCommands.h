#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QCheckBox;
class QTabWidget;
class QToolBar;
class QWidget;

namespace rezori {

class BackgroundCapture;
class BackgroundImagesPage;
class BackgroundList;
class BackgroundListWindow;
class CaptureBufferViewer;
class ExaminationIntake;
class StillCapture;
class BackgroundInfoWindow;
class TSystemParams;

// The main window's background capture: the check box "启用后台采集" on the
// toolbar with the capture button's caption and colours that follow it, the
// information window "后台采集信息提示", the page "后台图像", and the capture
// buffer: its toolbar entries "后台采集" and "缓冲区图像", its viewer, and
// "将当前病人图像存入后台缓冲区"; the background list window.
class BackgroundCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget& window;
        QToolBar& toolbar;
        QMenu& operateMenu;
        QMenu& debugMenu;
        QAction& captureAction;  // "前台采集"
        QTabWidget& capturePages;
        QWidget& stripPage;  // "已采图像"
        TSystemParams& params;
        StillCapture& still;
    };
    BackgroundCommands(Window window, BackgroundCapture& background, BackgroundList& list, ExaminationIntake& intake);

    QCheckBox& switchBox() { return *switchBox_; }
    BackgroundInfoWindow& infoWindow() { return *info_; }
    BackgroundImagesPage& page() { return *page_; }
    // "缓冲区图像": the capture buffer viewer, made when first opened.
    CaptureBufferViewer& openBufferViewer();
    // "将当前病人图像存入后台缓冲区".
    void copyExaminationToBuffer();
    // The background list window "后台采集", made when first opened.
    BackgroundListWindow& openListWindow();
    // "新后台采集测试": the list of background entries in a floating window
    // "新后台采集图像", a second view of the page's list.
    QWidget& openFloatingEntries();

private:
    void showCaption();
    void showStripPage();

    Window window_;
    BackgroundCapture& background_;
    QCheckBox* switchBox_ = nullptr;
    BackgroundInfoWindow* info_ = nullptr;
    BackgroundImagesPage* page_ = nullptr;
    ExaminationIntake& intake_;
    CaptureBufferViewer* bufferViewer_ = nullptr;
    BackgroundList& list_;
    BackgroundListWindow* listWindow_ = nullptr;
    QWidget* floatingEntries_ = nullptr;
};

}  // namespace rezori
