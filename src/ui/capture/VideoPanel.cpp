/*
 * Paints the capture layer's newest frame and, over it, what the layer reports. The layer's
 * frameReady and stateChanged signals only schedule a repaint. paintEvent then pulls the newest
 * snapshot from the layer's LatestFrame, keeps it in shown_, and draws it into the rectangle
 * chosen by pictureRect. When the layer is not live, it draws the layer's message instead.
 */
#include "ui/capture/VideoPanel.h"

#include "capture/CaptureDeviceLayer.h"

#include <QMouseEvent>
#include <QPainter>

namespace rezori {

namespace {

const QColor kPanelBackground(Qt::black);
const QColor kMessageColour(0xB0, 0xB0, 0xB0);
const QColor kTestSourceColour(0xFF, 0xD0, 0x40);

}  // namespace

VideoPanel::VideoPanel(CaptureDeviceLayer& layer, QWidget* parent) : QWidget(parent), layer_(layer)
{
    setObjectName(QStringLiteral("VideoPanel"));
    // Qt does not clear an opaque-painting widget first, so paintEvent itself must cover every
    // pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(&layer_, &CaptureDeviceLayer::frameReady, this, qOverload<>(&QWidget::update));
    connect(&layer_, &CaptureDeviceLayer::stateChanged, this, qOverload<>(&QWidget::update));
}

QRect VideoPanel::pictureRect() const
{
    if (shown_.isNull())
        return {};
    if (layer_.stretchesPicture())
        return rect();
    // Centring example: a 640x480 frame in an 800x600 panel gets its top-left at (80,60). A frame
    // larger than the panel gets a negative origin and is clipped.
    QRect picture(QPoint(), shown_.size());
    picture.moveCenter(rect().center());
    return picture;
}

void VideoPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only state 1 counts as live here; any other state paints the message text and no picture.
    const bool live = layer_.state() == 1;
    if (LatestFrame* frames = layer_.frames(); frames && live) {
        LatestFrame::Snapshot newest = frames->takeForDisplay();
        // A snapshot whose sequence equals the one already shown is skipped, so framesShown_
        // counts distinct frames rather than repaints.
        if (!newest.image.isNull() && newest.sequence != shownSequence_) {
            shown_ = std::move(newest.image);
            shownSequence_ = newest.sequence;
            ++framesShown_;
        }
    }
    const QRect picture = live ? pictureRect() : QRect();
    // A stretched picture covers the whole panel and needs no fill. Otherwise the fill paints the
    // margins, or the whole panel when not live.
    if (picture != rect())
        painter.fillRect(rect(), kPanelBackground);
    if (!picture.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(picture, shown_);
    }

    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    if (!live) {
        painter.setPen(kMessageColour);
        // An empty message falls back to the no-signal text. Carriage returns become newlines so
        // that multi-line messages wrap.
        const QString text = layer_.message().isEmpty() ? QStringLiteral("无视频信号") : layer_.message();
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
            QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return;
    }
    if (layer_.isTestSource()) {
        painter.setPen(kTestSourceColour);
        painter.drawText(rect().adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("测试视频源"));
    }
    if (layer_.isFrozen()) {
        painter.setPen(kTestSourceColour);
        painter.drawText(rect().adjusted(8, 6, -8, -6), Qt::AlignRight | Qt::AlignTop, QStringLiteral("已冻结"));
    }
}

void VideoPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

}  // namespace rezori
