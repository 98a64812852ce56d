#pragma once

#include "capture/PictureControl.h"

#include <QSize>
#include <optional>
#include <span>

namespace rezori {

// The test source ("videotestsrc") stands in for a card on machines without
// one. It behaves like a small analog card: five inputs, each a moving test
// picture named like a card's port, the four picture values of a card done in
// software, and the common frame sizes. It has no analog standards and no
// sharpness.
struct TestSourceInput {
    const char* name;
    const char* pattern;  // videotestsrc "pattern"
};
std::span<const TestSourceInput> testSourceInputs();

std::span<const QSize> testSourceSizes();
inline constexpr QSize kTestSourceDefaultSize {768, 576};
inline constexpr int kTestSourceDefaultRate = 25;

// A picture value of the test source and the "videobalance" property that
// does it: balance = (value − offset) / 128.
struct TestSourceControl {
    PictureProperty property;
    ControlRange range;  // `current` holds the default
    const char* balanceProperty;
    int offset;

    double balanceValue(int value) const { return double(value - offset) / 128.0; }
};
std::span<const TestSourceControl> testSourceControls();
const TestSourceControl* testSourceControl(PictureProperty property);

}  // namespace rezori
