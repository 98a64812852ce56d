#include "ui/capture/ReportSlotArea.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace rezori {

ReportSlotArea::ReportSlotArea(const QSize& slotSize, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportSlotArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    auto* heading = new QLabel(QStringLiteral("打印图片"), this);
    heading->setObjectName(QStringLiteral("Lbl_PrintImages"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    column->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto* box = new QLabel(QStringLiteral("图[ %1 ]").arg(slot), this);
        box->setObjectName(QStringLiteral("ReportSlot%1").arg(slot));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedSize(slotSize);
        box->setFrameShape(QFrame::Box);
        box->setStyleSheet(QStringLiteral("QLabel { background: #F4F4F4; color: #808080; }"));
        grid->addWidget(box, (slot - 1) / 2, (slot - 1) % 2);
    }
    column->addLayout(grid);
    column->addStretch(1);
}

}  // namespace rezori
