#pragma once

#include "core/text/VclFontStyle.h"

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextDocument;

namespace rezori {

class TSystemParams;

// The default font of both rich editors as "/config/Font" keeps it: name,
// size in points, colour and style in the Windows form library's texts.
struct ReportFont {
    QString name;
    int pointSize = 0;
    QColor color;
    VclFontStyles styles;
};

// The stored font; a value that cannot be read keeps its default.
ReportFont readReportFont(TSystemParams& params);
// Writes the four keys; the caller saves the configuration.
void writeReportFont(TSystemParams& params, const ReportFont& font);

QTextCharFormat charFormatOf(const ReportFont& font);
ReportFont reportFontOf(const QTextCharFormat& format);

// Makes the font the default of a rich editor's document, which text without
// its own formatting shows and is saved in. Black is the colour automatic
// text has: it leaves such text automatic.
void applyDefaultFont(QTextDocument& document, const ReportFont& font);

// The background colours of the findings and the conclusion editor
// ("/config/Richedit").
struct EditorBackgrounds {
    QColor findings;
    QColor conclusion;
};

EditorBackgrounds readEditorBackgrounds(TSystemParams& params);
void writeEditorBackgrounds(TSystemParams& params, const EditorBackgrounds& colours);

}  // namespace rezori
