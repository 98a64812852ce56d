#include "ui/capture/background/BackgroundCommands.h"

#include "capture/background/BackgroundKeys.h"
#include "ui/capture/background/BackgroundImagesPage.h"
#include "ui/capture/background/BackgroundInfoWindow.h"
#include "workflow/capture/BackgroundCapture.h"

#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace rezori {

namespace {

// The check box's text is white when off; its own dark ground keeps it
// readable on a light toolbar.
const QString kSwitchOff = QStringLiteral("QCheckBox { color: white; font-weight: normal; background: #3A5F8F; padding: 2px 6px; }");
const QString kSwitchOn = QStringLiteral("QCheckBox { color: red; font-weight: bold; padding: 2px 6px; }");

}  // namespace

BackgroundCommands::BackgroundCommands(Window window, BackgroundCapture& background, ExaminationIntake& intake)
    : QObject(&window.window), window_(window), background_(background)
{
    switchBox_ = new QCheckBox(QStringLiteral("启用后台采集"), &window_.toolbar);
    switchBox_->setObjectName(QStringLiteral("CB_HouTaiCap"));
    switchBox_->setStyleSheet(kSwitchOff);
    QAction* boxAction = window_.toolbar.insertWidget(&window_.captureAction, switchBox_);
    boxAction->setVisible(readBool(window_.params, keys::ShowBackgroundSwitch));
    info_ = new BackgroundInfoWindow(&window_.window);
    page_ = new BackgroundImagesPage(window_.params, background_, intake, window_.bufferFolder, &window_.capturePages);
    window_.capturePages.addTab(page_, QStringLiteral("后台图像"));
    connect(page_, &BackgroundImagesPage::stripPageRequested, this,
        [this] { window_.capturePages.setCurrentWidget(&window_.stripPage); });

    connect(switchBox_, &QCheckBox::toggled, &background_, &BackgroundCapture::setOn);
    connect(&background_, &BackgroundCapture::switched, this, &BackgroundCommands::switched);
    connect(&background_, &BackgroundCapture::currentChanged, this, [this] { info_->showEntry(background_.current()); });
}

void BackgroundCommands::switched(bool on)
{
    switchBox_->setChecked(on);
    switchBox_->setStyleSheet(on ? kSwitchOn : kSwitchOff);
    window_.captureAction.setText(on ? QStringLiteral("后台采集") : QStringLiteral("前台采集"));
    QFont font = window_.captureAction.font();
    font.setBold(on);
    font.setPointSize(on ? 14 : 12);
    window_.captureAction.setFont(font);
    if (QWidget* button = window_.toolbar.widgetForAction(&window_.captureAction))
        button->setStyleSheet(on ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    if (on) {
        info_->showEntry(background_.current());
        info_->show();
        info_->raise();
    } else {
        info_->hide();
    }
}

}  // namespace rezori
