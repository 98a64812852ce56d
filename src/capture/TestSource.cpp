/*
 * Tables for the test source: its five inputs and their videotestsrc patterns, the frame sizes it
 * offers, and the four picture values it does in software through videobalance. testSourceControl
 * looks one of those values up by property.
 */
#include "capture/TestSource.h"

namespace rezori {

namespace {

constexpr TestSourceInput kInputs[] = {
    {"AV1 测试图：运动的球", "ball"},
    {"AV2 测试图：彩条", "smpte"},
    {"AV3 测试图：棋盘", "checkers-8"},
    {"AV4 测试图：圆环", "circular"},
    {"S-Video 测试图：雪花", "snow"},
};

constexpr QSize kSizes[] = {
    {1920, 1080},
    {1280, 720},
    {768, 576},
    {720, 576},
    {640, 480},
    {320, 240},
};

// The offsets put each default on the balance's neutral point: brightness (128 − 128) / 128 = 0,
// contrast 128 / 128 = 1.0, hue 0 gives 0.
constexpr TestSourceControl kControls[] = {
    {PictureProperty::Brightness, {128, 0, 255, 128, 1}, "brightness", 128},
    {PictureProperty::Contrast, {128, 0, 255, 128, 1}, "contrast", 0},
    {PictureProperty::Hue, {0, -128, 127, 0, 1}, "hue", 0},
    {PictureProperty::Saturation, {128, 0, 255, 128, 1}, "saturation", 0},
};

}  // namespace

std::span<const TestSourceInput> testSourceInputs()
{
    return kInputs;
}

std::span<const QSize> testSourceSizes()
{
    return kSizes;
}

std::span<const TestSourceControl> testSourceControls()
{
    return kControls;
}

// Linear scan; gives nullptr for properties without a row, such as sharpness.
const TestSourceControl* testSourceControl(PictureProperty property)
{
    for (const TestSourceControl& control : kControls) {
        if (control.property == property)
            return &control;
    }
    return nullptr;
}

}  // namespace rezori
