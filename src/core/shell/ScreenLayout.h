#pragma once

#include <QSize>
#include <QString>

namespace rezori {

class TSystemParams;

// The main window's layout class, chosen by screen size: "1024_768" 0,
// "1280_1024" 1, "1440_900" 2, "1680_1050" 3, "1920_1080" 4, "1280_800" 5,
// "1366_768" 6, "1600_900" 7; any other size keeps class 2.
int screenLayoutClass(const QString& sizeText);

struct ScreenLayoutChoice {
    QString sizeText;  // "width_height"
    int layoutClass = 2;
    bool automatic = false;

    // The daily-log line under the title "分辨率".
    QString logText() const;
};

// Takes the actual screen size when "/config/Display" "ScreenDisplayTag_Auto"
// is set, otherwise the configured "screenSelfWidth" × "screenselftHeight".
ScreenLayoutChoice chooseScreenLayout(TSystemParams& params, const QSize& actualScreen);

}  // namespace rezori
