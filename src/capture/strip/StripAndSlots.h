#pragma once

#include "capture/strip/ImageStrip.h"
#include "capture/strip/ReportSlots.h"

#include <QObject>
#include <QStringList>
#include <array>

namespace rezori {

class TSystemParams;

// Where a picture dragged onto a report slot comes from.
struct ImageSource {
    enum class Kind { Thumbnail, Slot };
    Kind kind = Kind::Thumbnail;
    int index = 0;  // thumbnail index (0-based) or slot number (1..6)
};

// The captured-image strip and the six report slots of the open examination,
// and what they answer a save: the slot pictures, the strip count and the
// files marked for deletion.
class StripAndSlots : public QObject {
    Q_OBJECT

public:
    explicit StripAndSlots(TSystemParams& params, QObject* parent = nullptr);

    ImageStrip& strip() { return strip_; }
    const ImageStrip& strip() const { return strip_; }
    ReportSlots& slotPictures() { return slots_; }
    const ReportSlots& slotPictures() const { return slots_; }

    // Opening or creating an examination: the slots take the folder's
    // "rpt<N>.jpg" files and the strip its captures.
    void load(const QString& folder);
    // After a save: marks are applied, so the strip is listed again.
    void reloadStrip();
    void clear();
    // A still just captured into the examination folder.
    bool addCapture(const QString& path, const QImage& picture);

    std::array<QImage, 6> reportSlots() const { return slots_.pictures(); }
    int stripImageCount() const { return strip_.count(); }
    QStringList filesMarkedForDeletion() const { return strip_.filesMarkedForDeletion(); }

    // "发送到打印图片盒": the thumbnail's picture goes to the slot and its
    // caption names the slot. False when its file cannot be read.
    bool sendToSlot(int index, int slot);
    // The first empty slot takes the thumbnail; returns that slot, 0 when all
    // six are filled or the file cannot be read.
    int sendToNextFreeSlot(int index);
    // A drop on a slot: a thumbnail's picture is copied, another slot's
    // picture is moved. Marks the examination changed.
    bool dropOnSlot(const ImageSource& source, int slot);
    // "直接裁剪图像": the centred crop with the configured rectangle.
    bool cropSlot(int slot);
    // "清除" and "删除图片" of a slot.
    void clearSlot(int slot);
    // "导入图片": false when the file cannot be read.
    bool importIntoSlot(int slot, const QString& path);
    // "删除图片" and "还原图片" of a thumbnail.
    void markForDeletion(int index);
    void restore(int index);

    bool autoCrop() const;
    void setAutoCrop(bool on);  // stored at once
    QRect cropArea() const;

signals:
    // The user changed the strip or the slots: the examination has unsaved
    // changes. Loading and clearing for another examination never emit it.
    void changed();
    void cropRefused();   // the crop rectangle does not fit: "裁剪参数出错"

private:
    bool placeInSlot(int slot, const QImage& picture);

    TSystemParams& params_;
    ImageStrip strip_;
    ReportSlots slots_;
};

}  // namespace rezori
