#pragma once

#include <QSize>
#include <QString>
#include <span>

namespace rezori {

struct NamedSize {
    const char* text;  // as the settings window lists it
    QSize size;
};

// The VT window's frame sizes, "320 X 240" … "768 X 576".
std::span<const NamedSize> vtWindowSizes();
// The size "保存" stores for a chosen entry: its own, 720 × 576 for any text
// not in the list.
QSize vtStoredSize(QStringView text);

// The SDK3000 window's frame sizes, "720 * 576" … "160 * 120".
std::span<const NamedSize> sdk3000Sizes();

// Reads a stored size text such as "704 * 576", "720 X 576" or "1920x1080":
// two numbers around "*", "X" or "×", blanks allowed. Anything else gives
// the fallback.
QSize parseVideoSizeText(QStringView text, QSize fallback);

}  // namespace rezori
