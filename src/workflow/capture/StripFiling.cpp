/*
 * Files a still into the strip and reports whether it was filed and whether to show the strip.
 */
#include "workflow/capture/StripFiling.h"

#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "capture/strip/StripKeys.h"
#include "core/config/SystemParams.h"

namespace rezori {

StripFiling fileIntoStrip(
    StripAndSlots& content, TSystemParams& params, const QString& path, const QImage& image, CaptureTrigger trigger)
{
    if (!content.addCapture(path, image))
        return {};
    // A count of one right after adding means this is the examination's first still.
    if (content.stripImageCount() == 1 && readBool(params, keys::FirstImageToSlot)) {
        content.slotPictures().put(1, image);
        if (content.autoCrop())
            content.cropSlot(1);
    }
    return {true, trigger == CaptureTrigger::Joystick || readBool(params, keys::ShowStripAfterCapture)};
}

}  // namespace rezori
