#pragma once

#include "report/rtf/RtfTextEncoder.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QTextListFormat>

#include <vector>

class QTextList;

namespace rezori::rtf {

// The font table as the writer fills it: the document's default font first
// (\deff0), then each family in the order of first use. A font with a name
// or text outside ASCII is a GBK font (\fcharset134), so that the \'xx
// fallbacks of its text read as GBK; the others are Western (\fcharset0).
class RtfFontTable {
public:
    explicit RtfFontTable(const QString& defaultFamily);

    int indexOf(const QString& family);
    void markChinese(int index);
    // "Symbol" (\fcharset2), for bullet characters.
    int symbolFont();
    void write(QByteArray& out, RtfTextEncoder& encoder) const;

private:
    struct Font {
        QString name;
        int charset;
    };

    std::vector<Font> fonts_;
    QHash<QString, int> indexes_;
    int symbolFont_ = -1;
};

// The list tables: one list of one level for each QTextList, so that each
// list numbers from 1 in Word and LibreOffice. Rich-edit controls ignore
// them and read the old paragraph numbering written beside them.
class RtfListTable {
public:
    // The list's \ls number.
    int overrideOf(const QTextList* list);
    void write(QByteArray& out) const;

private:
    std::vector<QTextListFormat::Style> styles_;
    QHash<const QTextList*, int> numbers_;
};

// The colour table: entry 0 is the automatic colour, the others in the
// order of first use.
class RtfColourTable {
public:
    int indexOf(const QColor& colour);
    void write(QByteArray& out) const;

private:
    std::vector<QRgb> colours_;
    QHash<QRgb, int> indexes_;
};

}  // namespace rezori::rtf
