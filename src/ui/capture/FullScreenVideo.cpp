/*
 * Shows the capture layer's live picture in a frameless top-level window that deletes itself when
 * closed. Escape, a double click on its panel, and closing the window each call
 * layer_.setFullScreen(false), so the layer's full-screen state never outlasts the window.
 */
#include "ui/capture/FullScreenVideo.h"

#include "capture/CaptureDeviceLayer.h"
#include "ui/capture/VideoPanel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace rezori {

FullScreenVideo::FullScreenVideo(CaptureDeviceLayer& layer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), layer_(layer)
{
    setObjectName(QStringLiteral("FullScreenVideo"));
    setWindowTitle(QStringLiteral("全屏"));
    // The window is deleted on close, so each full-screen spell gets a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* panel = new VideoPanel(layer_, this);
    column->addWidget(panel);
    connect(panel, &VideoPanel::doubleClicked, this, [this] { layer_.setFullScreen(false); });
}

void FullScreenVideo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        layer_.setFullScreen(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullScreenVideo::closeEvent(QCloseEvent* event)
{
    layer_.setFullScreen(false);
    QWidget::closeEvent(event);
}

}  // namespace rezori
