#pragma once

#include <QString>

class QWidget;

namespace rezori {

// The login window's layout file "LogoConfig.ini" in the program
// directory: one section per control (named as the control) with its
// caption (the three text labels), position, font, colours, transparency and
// visibility. Missing keys keep the window's own design.
void applyLoginLayout(QWidget& form, const QString& fileName);
// Writes the current layout of every listed control; throws Error when the
// file cannot be written.
void saveLoginLayout(const QWidget& form, const QString& fileName);

}  // namespace rezori
