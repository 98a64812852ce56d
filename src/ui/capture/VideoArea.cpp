#include "ui/capture/VideoArea.h"

#include <QLabel>

namespace rezori {

VideoArea::VideoArea(const QSize& panelSize, bool demoMode, QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("VideoArea"));
    videoPanel_ = new QLabel(this);
    videoPanel_->setObjectName(QStringLiteral("VideoPanel"));
    videoPanel_->setAlignment(Qt::AlignCenter);
    videoPanel_->setStyleSheet(QStringLiteral("QLabel { background: black; color: #B0B0B0; font-size: 16px; }"));
    videoPanel_->setText(QStringLiteral("无视频信号"));

    demoPanel_ = new QLabel(this);
    demoPanel_->setObjectName(QStringLiteral("DemoPanel"));
    demoPanel_->setAlignment(Qt::AlignCenter);
    demoPanel_->setStyleSheet(QStringLiteral("QLabel { background: #202020; color: #E0E0E0; font-size: 16px; }"));
    demoPanel_->setText(QStringLiteral("演示模式"));

    addWidget(videoPanel_);
    addWidget(demoPanel_);
    setCurrentWidget(demoMode ? demoPanel_ : videoPanel_);
    setFixedSize(panelSize);
}

void VideoArea::setPanelMessage(const QString& text)
{
    videoPanel_->setText(text);
}

}  // namespace rezori
