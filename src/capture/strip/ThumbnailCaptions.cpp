/*
 * Builds the thumbnail captions from a 0-based index and a print slot, where slot 0 means no slot.
 */
#include "capture/strip/ThumbnailCaptions.h"

namespace rezori {

QString numberCaption(int index)
{
    return QStringLiteral("第 %1 幅").arg(index + 1);
}

QString printCaption(int slot)
{
    return slot == 0 ? QStringLiteral("未打印") : QStringLiteral("打印[%1]").arg(slot);
}

QString thumbnailHint(int index, int slot)
{
    // Example: index 0 with slot 2 gives "第 1 幅,打印[2]".
    return numberCaption(index) + QLatin1Char(',') + printCaption(slot);
}

}  // namespace rezori
