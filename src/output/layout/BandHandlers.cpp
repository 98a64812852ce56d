/*
 * Maps a band's before-print handler name onto a native function and implements the one for the
 * title band. That handler finds the rule "Line3" and asks arrangeReportPictures for placements by
 * the band's tag. It then shows, moves or hides the numbered picture objects and sets the rule's
 * visibility and the band height.
 */
#include "output/layout/BandHandlers.h"

#include "output/PictureArrangement.h"

#include <array>

namespace rezori {

namespace {

// The name is compared case-insensitively, and the first object with that name wins.
LayoutObject* objectIn(LayoutBand& band, QLatin1String name)
{
    for (LayoutObject& object : band.objects)
        if (object.name.compare(name, Qt::CaseInsensitive) == 0)
            return &object;
    return nullptr;
}

void arrangeTitlePictures(LayoutBand& band, double bandWidth)
{
    LayoutObject* rule = objectIn(band, QLatin1String("Line3"));
    // Without the rule the band stays as designed.
    if (!rule)
        return;
    const PictureArrangement arrangement = arrangeReportPictures(band.tag, bandWidth, rule->rect.top());
    for (LayoutObject& object : band.objects) {
        if (!object.name.startsWith(QLatin1String("Picture"), Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const int picture = object.name.mid(7).toInt(&isNumber);
        // Names such as "Picture12" or "PictureA" are left alone; every Picture1..6 is hidden
        // unless the arrangement places it.
        if (!isNumber || picture < 1 || picture > 6)
            continue;
        object.visible = false;
        for (const PicturePlacement& placement : arrangement.shown)
            if (placement.picture == picture) {
                object.visible = true;
                object.rect = placement.rect;
            }
    }
    rule->visible = arrangement.ruleVisible;
    band.height = arrangement.bandHeight;
}

struct Handler {
    const char* name;
    void (*run)(LayoutBand&, double);
};

constexpr std::array<Handler, 1> kHandlers{{
    {"ReportTitle1OnBeforePrint", arrangeTitlePictures},
}};

}  // namespace

bool runBeforePrintHandler(LayoutBand& band, double bandWidth)
{
    for (const Handler& handler : kHandlers)
        if (band.onBeforePrint.compare(QLatin1String(handler.name), Qt::CaseInsensitive) == 0) {
            handler.run(band, bandWidth);
            return true;
        }
    return false;
}

}  // namespace rezori
