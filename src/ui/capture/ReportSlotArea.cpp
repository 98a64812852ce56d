#include "ui/capture/ReportSlotArea.h"

#include "capture/PanelLayout.h"

#include <QLabel>
#include <algorithm>

namespace rezori {

namespace {

constexpr int kHeadingHeight = 24;

}  // namespace

ReportSlotArea::ReportSlotArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportSlotArea"));
    heading_ = new QLabel(QStringLiteral("打印图片"), this);
    heading_->setObjectName(QStringLiteral("Lbl_PrintImages"));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto* box = new QLabel(QStringLiteral("图[ %1 ]").arg(slot), this);
        box->setObjectName(QStringLiteral("ReportSlot%1").arg(slot));
        box->setAlignment(Qt::AlignCenter);
        box->setFrameShape(QFrame::Box);
        box->setStyleSheet(QStringLiteral("QLabel { background: #F4F4F4; color: #808080; }"));
        slots_[slot - 1] = box;
    }
}

int ReportSlotArea::headingHeight() const
{
    return kHeadingHeight;
}

void ReportSlotArea::applyLayout(const VideoAreaGeometry& geometry)
{
    // The narrowest layouts hand an area smaller than their slots; the area
    // grows so that no slot is cut off.
    int width = geometry.slotAreaWidth;
    for (const QPoint& position : geometry.slotPositions)
        width = std::max(width, position.x() + geometry.slotSize.width());
    setFixedSize(width, geometry.slotAreaHeight);
    heading_->setGeometry(0, 0, geometry.slotAreaWidth, kHeadingHeight);
    for (int index = 0; index < kSlotCount; ++index)
        slots_[index]->setGeometry(QRect(geometry.slotPositions[index], geometry.slotSize));
}

}  // namespace rezori
