/*
 * Swaps two entries of a parts list: for [a, b, c], dragged 0 and target -1 give [c, b, a].
 */
#include "report/parts/PartsOrder.h"

namespace rezori {

QStringList exchangeParts(QStringList parts, int dragged, int target)
{
    const int count = static_cast<int>(parts.size());
    if (dragged < 0 || dragged >= count)
        return parts;
    if (target < 0 || target >= count)
        target = count - 1;
    parts.swapItemsAt(dragged, target);
    return parts;
}

}  // namespace rezori
