#pragma once

#include <QObject>
#include <QString>

class QAction;
class QCheckBox;
class QTabWidget;
class QToolBar;
class QWidget;

namespace rezori {

class BackgroundCapture;
class BackgroundImagesPage;
class ExaminationIntake;
class BackgroundInfoWindow;
class TSystemParams;

// The main window's background capture: the check box "启用后台采集" on the
// toolbar with the capture button's caption and colours that follow it, the
// information window "后台采集信息提示", and the page "后台图像".
class BackgroundCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget& window;
        QToolBar& toolbar;
        QAction& captureAction;  // "前台采集"
        QTabWidget& capturePages;
        QWidget& stripPage;  // "已采图像"
        TSystemParams& params;
        QString bufferFolder;  // "houtaiCap"
    };
    BackgroundCommands(Window window, BackgroundCapture& background, ExaminationIntake& intake);

    QCheckBox& switchBox() { return *switchBox_; }
    BackgroundInfoWindow& infoWindow() { return *info_; }
    BackgroundImagesPage& page() { return *page_; }

private:
    void switched(bool on);

    Window window_;
    BackgroundCapture& background_;
    QCheckBox* switchBox_ = nullptr;
    BackgroundInfoWindow* info_ = nullptr;
    BackgroundImagesPage* page_ = nullptr;
};

}  // namespace rezori
