#pragma once

#include <QList>
#include <QRectF>

#include <vector>

namespace rezori {

// How the reference report layout arranges its report pictures: the title
// band's tag is the number of report images of the examination (0 to 6) and
// decides which of the objects "Picture1" .. "Picture6" are shown, how wide
// (height is three quarters of the width), where, and where the band ends.
// Lengths in layout pixels (1 cm = 37.7953); the pictures start 2 below the
// top of the rule "Line3" and keep 5 apart.

struct PicturePlacement {
    int picture = 0;  // 1 .. 6: the object "Picture<n>"
    QRectF rect;  // in the band
};

struct PictureArrangement {
    std::vector<PicturePlacement> shown;  // in picture order; the others are hidden
    double bandHeight = 0;
    bool ruleVisible = true;  // "Line3"
};

// The band tag for the filled report slots (1 .. 6): how many there are. The
// slots {1, 2, 5} give 3, so the pictures 1, 2 and 3 are shown and the image
// of slot 5 is not printed by the reference layout.
int reportPictureCount(const QList<int>& filledSlots);

// The arrangement for `count` pictures (clamped to 0 .. 6) in a band of the
// given width whose rule's top is `ruleTop`.
PictureArrangement arrangeReportPictures(int count, double bandWidth, double ruleTop);

}  // namespace rezori
