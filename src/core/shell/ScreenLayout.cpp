/*
 * Maps a screen size to a main-window layout class: chooseScreenLayout takes the actual or the
 * configured size, formats it as "width_height" and looks that text up in kLayoutSizes.
 */
#include "core/shell/ScreenLayout.h"

#include "core/config/CoreKeys.h"

namespace rezori {

namespace {

struct LayoutSize {
    const char* text;
    int layoutClass;
};

constexpr LayoutSize kLayoutSizes[] = {
    {"1024_768", 0},
    {"1280_1024", 1},
    {"1440_900", 2},
    {"1680_1050", 3},
    {"1920_1080", 4},
    {"1280_800", 5},
    {"1366_768", 6},
    {"1600_900", 7},
};

// Sizes missing from the table, such as "800_600", get the same class as "1440_900".
constexpr int kOtherSizesClass = 2;

}  // namespace

int screenLayoutClass(const QString& sizeText)
{
    for (const LayoutSize& size : kLayoutSizes) {
        // The comparison is of exact text, so "1280x1024" or padded text falls through to the
        // default class.
        if (sizeText == QLatin1String(size.text))
            return size.layoutClass;
    }
    return kOtherSizesClass;
}

QString ScreenLayoutChoice::logText() const
{
    return (automatic ? QStringLiteral("自动获取的分辨率:") : QStringLiteral("手工设定的分辨率:")) + sizeText
        + QStringLiteral("  ScreenDiaplayTag=") + QString::number(layoutClass);
}

ScreenLayoutChoice chooseScreenLayout(TSystemParams& params, const QSize& actualScreen)
{
    ScreenLayoutChoice choice;
    choice.automatic = readBool(params, keys::ScreenDisplayAuto);
    const QSize size = choice.automatic
        ? actualScreen
        : QSize(readInteger(params, keys::ScreenSelfWidth), readInteger(params, keys::ScreenSelfHeight));
    // A configured 1280 by 1024 gives "1280_1024", and so class 1.
    choice.sizeText = QString::number(size.width()) + QLatin1Char('_') + QString::number(size.height());
    choice.layoutClass = screenLayoutClass(choice.sizeText);
    return choice;
}

}  // namespace rezori
