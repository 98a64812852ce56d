/*
 * Holds the frame size lists that the VT and SDK3000 settings windows offer, and turns stored size
 * texts back into sizes. vtStoredSize accepts only exact list entries. parseVideoSizeText reads
 * any "width separator height" text within bounds.
 */
#include "capture/VideoSizes.h"

#include <QRegularExpression>

namespace rezori {

namespace {

const NamedSize kVtWindowSizes[] = {
    {"320 X 240", {320, 240}},
    {"352 X 288", {352, 288}},
    {"640 X 480", {640, 480}},
    {"720 X 576", {720, 576}},
    {"768 X 576", {768, 576}},
};

constexpr QSize kVtFallbackSize {720, 576};

const NamedSize kSdk3000Sizes[] = {
    {"720 * 576", {720, 576}},
    {"720 * 480", {720, 480}},
    {"720 * 288", {720, 288}},
    {"720 * 240", {720, 240}},
    {"704 * 576", {704, 576}},
    {"640 * 480", {640, 480}},
    {"640 * 288", {640, 288}},
    {"640 * 240", {640, 240}},
    {"352 * 288", {352, 288}},
    {"352 * 240", {352, 240}},
    {"320 * 240", {320, 240}},
    {"240 * 180", {240, 180}},
    {"240 * 176", {240, 176}},
    {"176 * 144", {176, 144}},
    {"160 * 120", {160, 120}},
};

// Frames larger than this are refused as typing errors.
constexpr int kLargestSide = 8192;

}  // namespace

std::span<const NamedSize> vtWindowSizes()
{
    return kVtWindowSizes;
}

QSize vtStoredSize(QStringView text)
{
    for (const NamedSize& entry : kVtWindowSizes) {
        // Exact text match, including case and spacing; "768 x 576" with a lower-case x is not in
        // the list and gives 720×576.
        if (text == QLatin1String(entry.text))
            return entry.size;
    }
    return kVtFallbackSize;
}

std::span<const NamedSize> sdk3000Sizes()
{
    return kSdk3000Sizes;
}

QSize parseVideoSizeText(QStringView text, QSize fallback)
{
    // Up to five digits per side, separated by *, X, x or ×, with blanks allowed around; e.g. "
    // 704 * 576 " gives 704×576.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[*xX×]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return fallback;
    const int width = match.capturedView(1).toInt();
    const int height = match.capturedView(2).toInt();
    // Five digits fit an int but can exceed 8192, and a side may be zero, so both cases give the
    // fallback; e.g. "99999x576" gives the fallback.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return fallback;
    return {width, height};
}

}  // namespace rezori
