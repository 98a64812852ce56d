#include "workflow/capture/StripFiling.h"

#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "capture/strip/StripKeys.h"
#include "core/config/SystemParams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// The first still of an examination goes to report slot 1 only when the
// station says so; the strip page comes forward for the joystick or when
// the station asks for it.
TEST(StripFiling, FirstStillToSlotOneAndStripPageByTheStationsChoices)
{
    struct Case {
        bool firstToSlot;
        bool showAfterCapture;
        CaptureTrigger trigger;
        bool slotOneFilled;
        bool showStrip;
    };
    const Case cases[] = {
        {false, false, CaptureTrigger::HotKey, false, false},
        {true, false, CaptureTrigger::HotKey, true, false},
        {false, true, CaptureTrigger::Toolbar, false, true},
        {false, false, CaptureTrigger::Joystick, false, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        TSystemParams params;
        writeBool(params, keys::FirstImageToSlot, c.firstToSlot);
        writeBool(params, keys::ShowStripAfterCapture, c.showAfterCapture);
        StripAndSlots content(params);
        content.load(folder.path());
        QImage still(64, 48, QImage::Format_RGB32);
        still.fill(Qt::red);

        const StripFiling first = fileIntoStrip(content, params, folder.filePath(QStringLiteral("c1.jpg")), still, c.trigger);
        EXPECT_TRUE(first.filed);
        EXPECT_EQ(first.showStrip, c.showStrip);
        EXPECT_EQ(!content.slotPictures().isEmpty(1), c.slotOneFilled);

        // Only the first still of the examination goes to the slot.
        content.clearSlot(1);
        EXPECT_TRUE(fileIntoStrip(content, params, folder.filePath(QStringLiteral("c2.jpg")), still, c.trigger).filed);
        EXPECT_TRUE(content.slotPictures().isEmpty(1));
        EXPECT_EQ(content.stripImageCount(), 2);
    }
}

}  // namespace
}  // namespace rezori
