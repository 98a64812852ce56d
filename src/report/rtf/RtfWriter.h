#pragma once

#include "report/rtf/RtfState.h"
#include "report/rtf/RtfTextEncoder.h"
#include "report/rtf/RtfWriterTables.h"

#include <QByteArray>

#include <string_view>

class QTextBlock;
class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextTable;
class QTextTableCell;

namespace rezori::rtf {

// Writes a QTextDocument as RTF that Windows rich-edit controls and Word
// read: \ansicpg936, text as \uN with GBK fallbacks, both forms of
// highlighting (\highlight for rich-edit controls, \chcbpat for Word),
// bullets and numbering as \pn, tables with merged cells and borders, and
// pictures as PNG. Character properties are written where they change.
//
// Text without a property of its own takes the document's default: family,
// size, weight, italic, underline and strike-out of its default font, and
// the default text colour below. Such text is written with these properties,
// as an editor shows it.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document);

    QByteArray write();

private:
    void writeFrame(const QTextFrame& frame);
    void writeTable(const QTextTable& table);
    void writeCellBorders(const QTextTableCell& cell, const QTextTable& table);
    void writeParagraph(const QTextBlock& block, bool inTable, const char* end, bool cellStart = false);
    void writeParagraphProperties(const QTextBlock& block, bool inTable);
    void writeListMarker(const QTextBlock& block);
    void writeCharacterState(const QTextCharFormat& format);
    void writeState(const CharacterState& target);
    void writeImage(const QTextImageFormat& format);
    CharacterState stateOf(const QTextCharFormat& fragmentFormat);
    void word(std::string_view name);
    void word(std::string_view name, int value);
    void text(QStringView text);

    const QTextDocument& document_;
    RtfTextEncoder encoder_;
    RtfFontTable fonts_;
    RtfColourTable colours_;
    RtfListTable lists_;
    int defaultHalfPoints_;
    QTextCharFormat defaultFormat_;  // weight, italic, underline, strike-out and colour of unformatted text
    QByteArray body_;
    bool needsDelimiter_ = false;  // a control word was written last: text must be set apart by a space
    CharacterState written_;
};

// The colour of text without a colour of its own. A QTextDocument keeps none
// (an editor shows such text in its palette's text colour): an editor with a
// configured default colour sets it here, and the writer gives such text this
// colour. Without it (an invalid colour) such text is written in the
// automatic colour.
void setDefaultTextColour(QTextDocument& document, const QColor& colour);
QColor defaultTextColour(const QTextDocument& document);

}  // namespace rezori::rtf
