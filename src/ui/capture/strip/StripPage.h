#pragma once

#include <QWidget>

namespace rezori {

class ImageStripBox;
class ReportSlotArea;
class StripAndSlots;
class TSystemParams;

// The "已采图像" page: the strip box above the buttons that act on the
// selected report slot ("处理图片", "删除图片", "导出图片", "导入图片").
class StripPage : public QWidget {
    Q_OBJECT

public:
    StripPage(StripAndSlots& content, ReportSlotArea& slotArea, TSystemParams& params, const QString& stationFolder,
        QWidget* parent = nullptr);

    ImageStripBox& stripBox() { return *box_; }

private:
    ImageStripBox* box_ = nullptr;
};

}  // namespace rezori
