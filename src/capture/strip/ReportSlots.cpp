/*
 * Keeps six report pictures in a fixed array, where slot N is stored at index N - 1 and a null
 * QImage marks an empty slot. Every change goes through put(), which stores the picture and emits
 * slotChanged. Clearing, moving, cropping, loading and importing therefore all notify listeners
 * the same way. The selection is a separate number, changed only through select(), which
 * clearAll() calls with 0.
 */
#include "capture/strip/ReportSlots.h"

#include "capture/strip/CentredCrop.h"
#include "core/image/JpegFile.h"
#include "core/station/CaseInsensitivePath.h"

#include <QImageReader>

namespace rezori {

int ReportSlots::nextFree() const
{
    for (int slot = 1; slot <= kCount; ++slot) {
        if (isEmpty(slot))
            return slot;
    }
    return 0;
}

void ReportSlots::put(int slot, const QImage& picture)
{
    // Slot numbers are 1-based and must lie in 1..kCount; the array index is slot - 1, and no
    // range check is made here.
    pictures_[size_t(slot - 1)] = picture;
    emit slotChanged(slot);
}

void ReportSlots::clear(int slot)
{
    put(slot, QImage());
}

void ReportSlots::clearAll()
{
    for (int slot = 1; slot <= kCount; ++slot)
        clear(slot);
    select(0);
}

void ReportSlots::move(int from, int to)
{
    if (from == to)
        return;
    // The target gets a copy before the source is cleared, so slotChanged fires for the target and
    // then for the source. Without the from == to guard, clear() would erase the picture just
    // placed.
    put(to, picture(from));
    clear(from);
}

bool ReportSlots::crop(int slot, const QRect& area)
{
    const std::optional<QImage> cropped = centredCrop(picture(slot), area);
    if (!cropped)
        return false;
    put(slot, *cropped);
    return true;
}

void ReportSlots::loadReportPictures(const QString& folder)
{
    for (int slot = 1; slot <= kCount; ++slot) {
        const QString file = findCaseInsensitive(folder, QStringLiteral("rpt%1.jpg").arg(slot));
        // A slot with no matching file, or with a file that fails to decode, gets a null image and
        // so becomes empty. put() runs for all six slots either way.
        put(slot, file.isEmpty() ? QImage() : QImageReader(file).read());
    }
}

bool ReportSlots::importPicture(int slot, const QString& file)
{
    const QImage loaded = QImageReader(file).read();
    if (loaded.isNull())
        return false;
    put(slot, loaded);
    return true;
}

QString ReportSlots::exportPicture(int slot, const QString& chosenName) const
{
    if (isEmpty(slot) || chosenName.isEmpty())
        return {};
    // The suffix is matched case-insensitively, so "scan.JPG" is kept as it is while "scan"
    // becomes "scan.jpg".
    const QString path = chosenName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
                             ? chosenName
                             : chosenName + QStringLiteral(".jpg");
    if (!writeJpegFile(picture(slot), path))
        return {};
    return path;
}

void ReportSlots::select(int slot)
{
    selected_ = slot;
    emit selectionChanged(slot);
}

}  // namespace rezori
