/*
 * Opens the settings window that matches the capture layer's card kind and runs it modally. Demo
 * mode and a missing card kind end in an information message, and an Error thrown while a window
 * is built ends in a critical message. In each of those cases no window opens. The window is owned
 * by a unique_ptr, so it is deleted once exec returns.
 */
#include "ui/capture/settings/VideoSettingsDialog.h"

#include "capture/CaptureDeviceLayer.h"
#include "core/Error.h"
#include "ui/capture/settings/Dgc133SettingsDialog.h"
#include "ui/capture/settings/DshowSettingsDialog.h"
#include "ui/capture/settings/Sdk3000SettingsDialog.h"
#include "ui/capture/settings/VideoQualityDialog.h"
#include "ui/capture/settings/Vt133SettingsDialog.h"
#include "ui/capture/settings/VtSettingsDialog.h"
#include "ui/common/MessageText.h"

#include <QMessageBox>
#include <memory>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("视频设置");

// Maps each CardKind to its window class and hands each one the same layer and right; the final
// nullptr is reached only by a value outside the listed cases.
std::unique_ptr<QDialog> settingsWindow(CaptureDeviceLayer& layer, CardKind kind, bool maySetUp, QWidget* parent)
{
    switch (kind) {
    case CardKind::Vt:
        return std::make_unique<VtSettingsDialog>(layer, maySetUp, parent);
    case CardKind::Ok:  // stands in for the card driver's own dialog
        return std::make_unique<VideoQualityDialog>(layer, maySetUp, parent);
    case CardKind::Sdk3000:
        return std::make_unique<Sdk3000SettingsDialog>(layer, maySetUp, parent);
    case CardKind::DirectShow:
        return std::make_unique<DshowSettingsDialog>(layer, maySetUp, parent);
    case CardKind::Dgc133:
        return std::make_unique<Dgc133SettingsDialog>(layer, maySetUp, parent);
    case CardKind::Vt133:
        return std::make_unique<Vt133SettingsDialog>(layer, maySetUp, parent);
    }
    return nullptr;
}

}  // namespace

void showVideoSettings(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
{
    // Demo mode is tested before the card kind, so in demo mode its own message is shown and the
    // kind is never read.
    if (layer.isDemo()) {
        QMessageBox::information(parent, kTitle, QStringLiteral("演示模式下没有视频采集设备，没有可设置的视频参数。"));
        return;
    }
    if (!layer.kind()) {
        // The layer's own message, passed through displayedMessage, is added under the fixed text
        // to say why there is no card.
        QMessageBox::information(parent, kTitle,
            QStringLiteral("没有可用的视频采集卡，没有可设置的视频参数。\n") + displayedMessage(layer.message()));
        return;
    }
    std::unique_ptr<QDialog> window;
    // Building a window can throw Error; the catch shows its message and returns before exec, so
    // no half-built window is shown.
    try {
        window = settingsWindow(layer, *layer.kind(), maySetUp, parent);
    } catch (const Error& e) {
        QMessageBox::critical(parent, kTitle, e.message());
        return;
    }
    window->exec();
}

}  // namespace rezori
