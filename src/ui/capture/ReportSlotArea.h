#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QMenu;
class QMimeData;

namespace rezori {

class ImageMagnifier;
class ReportSlotView;
class StripAndSlots;
struct VideoAreaGeometry;

// The six report picture slots "图[ 1 ]" … "图[ 6 ]" under the heading
// "打印图片", placed where the screen layout puts them. Until attached to the
// strip and slots of the examination the slots stay empty and take no drops.
class ReportSlotArea : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 6;

    explicit ReportSlotArea(QWidget* parent = nullptr);

    int headingHeight() const;
    void applyLayout(const VideoAreaGeometry& geometry);

    // `stationFolder` receives "PrtCut.jpg" for the crop window.
    void attach(StripAndSlots& content, const QString& stationFolder);
    ReportSlotView* slotView(int slot) const { return slots_[size_t(slot - 1)]; }
    // The context menu of slot `slot`, built afresh.
    QMenu* contextMenuFor(int slot);

    // The slot buttons; each acts on the selected slot and does nothing when
    // none is selected.
    void processSelected();  // "处理图片"
    void clearSelected();    // "删除图片"
    void exportSelected();   // "导出图片"
    void importSelected();   // "导入图片"

signals:
    void stripPageRequested();
    void cropWindowRequested(int slot);       // "裁剪": the picture is in "PrtCut.jpg"
    void imageProcessingRequested(int slot);  // "处理图片"

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void dropped(int slot, const QMimeData* mime);
    void cropInWindow(int slot);

    StripAndSlots* content_ = nullptr;
    QString stationFolder_;
    QLabel* heading_ = nullptr;
    std::array<ReportSlotView*, kSlotCount> slots_ {};
    ImageMagnifier* magnifier_ = nullptr;
    QPointer<QMenu> menu_;
};

}  // namespace rezori
