/*
 * Stacks the live video panel and, only in demonstration mode, a label that shows the layer's
 * demonstration picture or says it is missing. demo_ is fixed when the area is built and chooses
 * which of the two sizes setPanelSizes applies.
 */
#include "ui/capture/VideoArea.h"

#include "capture/CaptureDeviceLayer.h"
#include "ui/capture/VideoPanel.h"

#include <QLabel>
#include <QPixmap>

namespace rezori {

VideoArea::VideoArea(CaptureDeviceLayer& layer, QWidget* parent) : QStackedWidget(parent), demo_(layer.isDemo())
{
    setObjectName(QStringLiteral("VideoArea"));
    videoPanel_ = new VideoPanel(layer, this);
    addWidget(videoPanel_);
    if (demo_) {
        demoPanel_ = new QLabel(this);
        demoPanel_->setObjectName(QStringLiteral("DemoPanel"));
        demoPanel_->setAlignment(Qt::AlignCenter);
        demoPanel_->setStyleSheet(QStringLiteral("QLabel { background: #202020; color: #E0E0E0; font-size: 16px; }"));
        const QImage picture = layer.demoPicture();
        if (picture.isNull()) {
            demoPanel_->setText(QStringLiteral("演示模式\n（没有演示图片 demptemp.bmp）"));
        } else {
            demoPanel_->setPixmap(QPixmap::fromImage(picture));
            // Scaled so the picture fills the label at whatever size setPanelSizes gives.
            demoPanel_->setScaledContents(true);
        }
        addWidget(demoPanel_);
        setCurrentWidget(demoPanel_);
    }
}

void VideoArea::setPanelSizes(QSize video, QSize demo)
{
    setFixedSize(demo_ ? demo : video);
}

}  // namespace rezori
