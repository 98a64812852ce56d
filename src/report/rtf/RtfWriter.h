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
    void writeImage(const QTextImageFormat& format);
    CharacterState stateOf(const QTextCharFormat& format);
    void word(std::string_view name);
    void word(std::string_view name, int value);
    void text(QStringView text);

    const QTextDocument& document_;
    RtfTextEncoder encoder_;
    RtfFontTable fonts_;
    RtfColourTable colours_;
    RtfListTable lists_;
    int defaultHalfPoints_;
    QByteArray body_;
    bool needsDelimiter_ = false;  // a control word was written last: text must be set apart by a space
    CharacterState written_;
};

}  // namespace rezori::rtf
