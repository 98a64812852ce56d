#pragma once

#include "capture/still/CaptureRouting.h"

#include <QImage>
#include <QString>

namespace rezori {

class StripAndSlots;
class TSystemParams;

struct StripFiling {
    bool filed = false;      // the strip took the still
    bool showStrip = false;  // the strip page comes to the front
};

// A still captured into the open examination: the strip takes it; the
// examination's first still goes into report slot 1 (cropped when slots
// crop on entry) when "B_useFirstImgToPrintBox" says so; the strip page
// comes to the front for the joystick and with "B_AfterCap_ts_capSshow".
StripFiling fileIntoStrip(
    StripAndSlots& content, TSystemParams& params, const QString& path, const QImage& image, CaptureTrigger trigger);

}  // namespace rezori
