/*
 * Puts the image strip and the report slots behind one object that reads the crop settings from
 * TSystemParams and emits changed() after each user edit. A strip thumbnail reaches a slot by
 * reading its file again at full size. That goes through placeInSlot, which crops at once when
 * autoCrop is on. A drop from one slot onto another moves the picture instead. load() and clear()
 * reset both parts without emitting changed().
 */
#include "capture/strip/StripAndSlots.h"

#include "capture/strip/StripKeys.h"
#include "core/config/CoreKeys.h"

#include <QImageReader>

namespace rezori {

StripAndSlots::StripAndSlots(TSystemParams& params, QObject* parent) : QObject(parent), params_(params) { }

void StripAndSlots::load(const QString& folder)
{
    // Clearing first also resets the selection to 0, which loadReportPictures alone would not do.
    slots_.clearAll();
    slots_.loadReportPictures(folder);
    strip_.load(folder, readInteger(params_, keys::StripCapacity));
}

void StripAndSlots::reloadStrip()
{
    strip_.reload();
}

void StripAndSlots::clear()
{
    slots_.clearAll();
    strip_.clear();
}

bool StripAndSlots::addCapture(const QString& path, const QImage& picture)
{
    return strip_.addCapture(path, picture);
}

bool StripAndSlots::sendToSlot(int index, int slot)
{
    // The thumbnail's print slot is set only once the picture is in the slot, so an unreadable
    // file leaves the caption as it was.
    if (!placeInSlot(slot, QImageReader(strip_.at(index).path).read()))
        return false;
    strip_.setPrintSlot(index, slot);
    emit changed();
    return true;
}

int StripAndSlots::sendToNextFreeSlot(int index)
{
    const int slot = slots_.nextFree();
    // With no free slot, sendToSlot is never called; a read failure also yields 0.
    return slot != 0 && sendToSlot(index, slot) ? slot : 0;
}

bool StripAndSlots::dropOnSlot(const ImageSource& source, int slot)
{
    if (source.kind == ImageSource::Kind::Slot) {
        // Dropping a slot onto itself, or dragging from an empty slot, refuses the drop and emits
        // nothing.
        if (source.index == slot || slots_.isEmpty(source.index))
            return false;
        slots_.move(source.index, slot);
        // A refused crop emits cropRefused, but the drop still returns true and the slot keeps the
        // uncropped picture.
        if (autoCrop())
            cropSlot(slot);
    } else if (!placeInSlot(slot, QImageReader(strip_.at(source.index).path).read())) {
        return false;
    }
    emit changed();
    return true;
}

bool StripAndSlots::cropSlot(int slot)
{
    if (slots_.crop(slot, cropArea())) {
        emit changed();
        return true;
    }
    emit cropRefused();
    return false;
}

void StripAndSlots::clearSlot(int slot)
{
    if (slots_.isEmpty(slot))
        return;
    slots_.clear(slot);
    emit changed();
}

bool StripAndSlots::importIntoSlot(int slot, const QString& path)
{
    if (!slots_.importPicture(slot, path))
        return false;
    emit changed();
    return true;
}

void StripAndSlots::markForDeletion(int index)
{
    strip_.markForDeletion(index);
    emit changed();
}

void StripAndSlots::restore(int index)
{
    strip_.restore(index);
    emit changed();
}

bool StripAndSlots::autoCrop() const
{
    return readBool(params_, keys::PrintCropAuto);
}

void StripAndSlots::setAutoCrop(bool on)
{
    writeBool(params_, keys::PrintCropAuto, on);
    // Saved straight away rather than with the examination.
    params_.Save();
}

QRect StripAndSlots::cropArea() const
{
    // Built from the four stored integers, each of which defaults to "0" in the crop keys.
    return {readInteger(params_, keys::PrintCropLeft), readInteger(params_, keys::PrintCropTop),
        readInteger(params_, keys::PrintCropWidth), readInteger(params_, keys::PrintCropHeight)};
}

bool StripAndSlots::placeInSlot(int slot, const QImage& picture)
{
    if (picture.isNull())
        return false;
    slots_.put(slot, picture);
    // As with drops, a refused crop still counts as placed: placeInSlot returns true.
    if (autoCrop())
        cropSlot(slot);
    return true;
}

}  // namespace rezori
