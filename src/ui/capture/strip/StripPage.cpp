/*
 * Builds the captured-images page as one column: the strip box takes all the stretch, and a row of
 * buttons sits below it. Each button is made from one entry of a table holding its caption, object
 * name and a pointer to a ReportSlotArea member, and its click calls that member directly. The
 * page keeps no state of its own beyond the box pointer.
 */
#include "ui/capture/strip/StripPage.h"

#include "ui/capture/ReportSlotArea.h"
#include "ui/capture/strip/ImageStripBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

namespace {

struct SlotButton {
    const char* caption;
    const char* objectName;
    void (ReportSlotArea::*command)();
};

// Table order is the left-to-right order of the buttons. A new entry needs no other code to get
// its own button.
const SlotButton kSlotButtons[] = {
    {"处理图片", "Btn_ProcessSlot", &ReportSlotArea::processSelected},
    {"删除图片", "Btn_ClearSlot", &ReportSlotArea::clearSelected},
    {"导出图片", "Btn_ExportSlot", &ReportSlotArea::exportSelected},
    {"导入图片", "Btn_ImportSlot", &ReportSlotArea::importSelected},
};

}  // namespace

StripPage::StripPage(StripAndSlots& content, ReportSlotArea& slotArea, TSystemParams& params,
    const QString& stationFolder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Images"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    box_ = new ImageStripBox(content, params, stationFolder, this);
    column->addWidget(box_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(2, 0, 2, 2);
    for (const SlotButton& spec : kSlotButtons) {
        auto* button = new QPushButton(QString::fromUtf8(spec.caption), this);
        button->setObjectName(QString::fromLatin1(spec.objectName));
        button->setToolTip(QStringLiteral("对选中的打印图片操作"));
        // slotArea is the receiver, so the connection lasts only as long as the slot area does.
        connect(button, &QPushButton::clicked, &slotArea, spec.command);
        buttons->addWidget(button);
    }
    // The stretch after the buttons keeps them packed at the left.
    buttons->addStretch(1);
    column->addLayout(buttons);
}

}  // namespace rezori
