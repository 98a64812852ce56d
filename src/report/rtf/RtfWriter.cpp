#include "report/rtf/RtfWriter.h"

#include "report/rtf/RtfCellBorders.h"
#include "report/rtf/RtfControlWords.h"
#include "report/rtf/RtfUnits.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace rezori::rtf {

namespace {

// The text width of an A4 page with Word's margins: tables whose column
// widths are not fixed share it.
constexpr int kTextWidthTwips = 8306;
// The least width a column without its own width receives from the shared text width.
constexpr int kMinColumnTwips = 300;
// Upper bound for \brdrw; border widths are clamped to 1..75 twips.
constexpr int kMaxBorderTwips = 75;
constexpr int kMaxHalfPoints = 3276;
// The bullet's room in front of the text of a list item.
constexpr int kBulletIndentTwips = 360;
// Hex characters per line of picture data: 128 characters hold 64 bytes of PNG.
constexpr qsizetype kHexLine = 128;
// Family used as font 0 when the document's default font has an empty family.
const QString kFallbackFamily = QStringLiteral("宋体");
// Name of the dynamic QObject property on the document that holds the default text colour.
constexpr char kDefaultTextColourProperty[] = "rezoriDefaultTextColour";

// Decides whether a fragment's font is marked for Chinese text in the font table.
bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// ListStyleUndefined counts as a bullet, so only the remaining styles are written as numbering.
bool isBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
}

// The right edge of each column, in twips from the table's left edge: at
// least a narrowest cell apart and within the largest length, so that the
// reader finds the same columns.
std::vector<int> columnEdges(const QTextTableFormat& format, int columns)
{
    // Fixed widths are converted from pixels, percentages are taken of kTextWidthTwips, and the
    // remaining columns share what is left, with at least kMinColumnTwips each. For example, with
    // 100 px, 50% and one unconstrained column, the widths are 1500, 4153 and max(300, 8306 -
    // 5653) = 2653, giving edges 1500, 5653 and 8306.
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    std::vector<int> widths(static_cast<size_t>(columns), 0);
    int fixed = 0;
    int variable = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[c] = pixelsToTwips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[c]
                = static_cast<int>(std::lround(kTextWidthTwips * std::clamp(length.rawValue(), 0.0, 100.0) / 100));
        else
            ++variable;
        fixed += widths[c];
    }
    // With no unconstrained columns the share is 0, so a column whose width works out to zero or
    // less ends up at kMinCellTwips.
    const int share = variable > 0 ? std::max(kMinColumnTwips, (kTextWidthTwips - fixed) / variable) : 0;
    std::vector<int> edges;
    int edge = 0;
    for (int c = 0; c < columns; ++c) {
        const int width = std::max(widths[c] > 0 ? widths[c] : share, kMinCellTwips);
        // Each edge is capped low enough to leave kMinCellTwips for every later column below
        // kMaxTwips, so edges always increase.
        edge = std::min(edge + width, kMaxTwips - (columns - 1 - c) * kMinCellTwips);
        edges.push_back(edge);
    }
    return edges;
}

// Only font attributes and the optional colour are copied here; the default family becomes font 0
// and the default size goes into defaultHalfPoints_.
QTextCharFormat defaultFormatOf(const QTextDocument& document)
{
    const QFont font = document.defaultFont();
    QTextCharFormat format;
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    if (const QColor colour = defaultTextColour(document); colour.isValid())
        format.setForeground(colour);
    return format;
}

// An image resource can be stored either as encoded file bytes or as a QImage.
QImage resourceImage(const QVariant& resource)
{
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return resource.value<QImage>();
}

}  // namespace

// A default size of 10.5 pt gives 21 half-points; without a positive point size, CharacterState's
// own default is used.
RtfWriter::RtfWriter(const QTextDocument& document)
    : document_(document),
      fonts_(document.defaultFont().family().isEmpty() ? kFallbackFamily : document.defaultFont().family()),
      defaultHalfPoints_(document.defaultFont().pointSizeF() > 0
              ? static_cast<int>(std::lround(document.defaultFont().pointSizeF() * 2))
              : CharacterState {}.halfPoints),
      defaultFormat_(defaultFormatOf(document))
{
    // Font 0 counts as already selected, because \deff0 in the header makes it the default, so no
    // \f0 is written before the first text.
    written_.font = 0;
}

// The body is written first because writing it fills the font, colour and list tables that the
// header needs.
QByteArray RtfWriter::write()
{
    // A Chinese character takes 14 bytes (\uN and two \'xx).
    body_.reserve(qsizetype(document_.characterCount()) * 14 + 4096);
    writeFrame(*document_.rootFrame());

    QByteArray out;
    out.reserve(body_.size() + 1024);
    out.append("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052");
    // The font table is encoded starting from a skip of 1, the reader's count at that point, and
    // the encoder's body count is put back afterwards.
    const int bodySkip = encoder_.unicodeSkip();
    encoder_.restoreUnicodeSkip(1);
    fonts_.write(out, encoder_);
    encoder_.restoreUnicodeSkip(bodySkip);
    colours_.write(out);
    lists_.write(out);
    out.append("\\viewkind4\\uc1\r\n");
    out.append(body_);
    out.append("}\r\n");
    return out;
}

void RtfWriter::writeFrame(const QTextFrame& frame)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        // Tables are written as RTF rows; other child frames are flattened into their parent's
        // paragraphs.
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table);
            else
                writeFrame(*child);
            continue;
        }
        // Qt keeps an empty block in front of a table that opens a frame; it
        // is not a paragraph of the text.
        const QTextBlock block = it.currentBlock();
        auto next = it;
        ++next;
        // This skips a frame's first block only when it is empty (length 1 is just its separator)
        // and the next item is a table.
        if (it == frame.begin() && block.length() == 1 && !next.atEnd()
            && qobject_cast<const QTextTable*>(next.currentFrame())) {
            continue;
        }
        writeParagraph(block, false, "par");
    }
}

void RtfWriter::writeTable(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const std::vector<int> edges = columnEdges(format, table.columns());
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    for (int r = 0; r < table.rows(); ++r) {
        // Row properties are repeated for every row, because \trowd resets them.
        word("trowd");
        word("trgaph", pixelsToTwips(format.cellPadding()));
        word("trleft", 0);
        if (alignment == Qt::AlignHCenter || alignment == Qt::AlignRight)
            word(controlWordFor(Action::RowAlignment, static_cast<int>(alignment)));
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // A cell spanning columns is reported at each column it covers, but is written only at
            // its first column.
            if (cell.column() != c)
                continue;
            if (cell.rowSpan() > 1)
                word(cell.row() == r ? "clvmgf" : "clvmrg");
            writeCellBorders(cell, table);
            if (const QBrush background = cell.format().background(); background.style() != Qt::NoBrush)
                word("clcbpat", colours_.indexOf(background.color()));
            // A horizontal span ends at the edge of its last column; for example, a span of 2
            // starting at column 1 uses edges[2].
            word("cellx", edges[static_cast<size_t>(std::min(c + cell.columnSpan(), table.columns()) - 1)]);
        }
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.column() != c)
                continue;
            // A row covered by a vertical merge still needs an empty \cell, so the reader's cells
            // stay aligned with the \cellx list.
            if (cell.row() != r) {
                word("pard");
                word("intbl");
                word("cell");
                continue;
            }
            // Blocks of a table inside the cell become paragraphs of the cell.
            const QTextBlock first = cell.firstCursorPosition().block();
            const QTextBlock last = cell.lastCursorPosition().block();
            for (QTextBlock block = first; block.isValid(); block = block.next()) {
                const bool isLast = block == last;
                // Only the last block of a cell ends with \cell; earlier ones end with \par. The
                // first block is flagged so that an empty one drops the cell background from its
                // mark.
                writeParagraph(block, true, isLast ? "cell" : "par", block == first);
                if (isLast)
                    break;
            }
        }
        word("row");
        body_.append("\r\n");
    }
}

void RtfWriter::writeCellBorders(const QTextTableCell& cell, const QTextTable& table)
{
    // Indexed by the same side index as kCellBorderProperties.
    static constexpr std::string_view kSideWords[] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    const QTextTableFormat tableFormat = table.format();
    for (size_t side = 0; side < kCellBorderProperties.size(); ++side) {
        const CellBorderProperties& properties = kCellBorderProperties[side];
        qreal width = 0;
        int style = QTextFrameFormat::BorderStyle_Solid;
        QBrush brush;
        // A cell's own border width wins over the table's. Without one, a table border applies to
        // every side, solid unless the table sets a style other than none.
        if (format.hasProperty(properties.width)) {
            width = format.doubleProperty(properties.width);
            if (format.hasProperty(properties.style))
                style = format.intProperty(properties.style);
            brush = format.brushProperty(properties.brush);
        } else if (tableFormat.border() > 0) {
            width = tableFormat.border();
            if (tableFormat.hasProperty(QTextFormat::FrameBorderStyle)
                && tableFormat.borderStyle() != QTextFrameFormat::BorderStyle_None)
                style = tableFormat.borderStyle();
            brush = tableFormat.borderBrush();
        }
        const std::string_view styleWord = controlWordFor(Action::BorderStyle, style);
        // Sides with no width, style none, or a style that has no control word are left without a
        // border.
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None || styleWord.empty())
            continue;
        word(kSideWords[side]);
        word(styleWord);
        word("brdrw", std::clamp(pixelsToTwips(width), 1, kMaxBorderTwips));
        // A border without a brush is written in black.
        word("brdrcf", colours_.indexOf(brush.style() != Qt::NoBrush ? brush.color() : QColor(Qt::black)));
    }
}

void RtfWriter::writeParagraph(const QTextBlock& block, bool inTable, const char* end, bool cellStart)
{
    writeParagraphProperties(block, inTable);
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        empty = false;
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Each image occupies one character position, so a fragment of length n holds the same
            // image n times.
            for (int i = 0; i < fragment.length(); ++i)
                writeImage(format.toImageFormat());
            continue;
        }
        writeCharacterState(format);
        const QString fragmentText = fragment.text();
        if (!isAscii(fragmentText))
            fonts_.markChinese(written_.font);
        text(fragmentText);
    }
    // The mark of an empty paragraph gives the line its height. The first
    // block of a cell has the cell's format there, background included.
    if (empty) {
        QTextCharFormat mark = block.charFormat();
        if (cellStart)
            mark.clearProperty(QTextFormat::BackgroundBrush);
        // Without this, an empty paragraph would take its line height from the previous text's
        // size.
        writeCharacterState(mark);
    }
    // LibreOffice loses a superscript run, and the paragraph end after it,
    // when the superscript is still on at \par; a paragraph mark never needs
    // a raised or lowered position, so the position ends with the text.
    CharacterState mark = written_;
    mark.verticalAlignment = QTextCharFormat::AlignNormal;
    mark.offsetHalfPoints = 0;
    writeState(mark);
    word(end);
    body_.append("\r\n");
}

void RtfWriter::writeParagraphProperties(const QTextBlock& block, bool inTable)
{
    word("pard");
    if (inTable)
        word("intbl");
    const QTextBlockFormat format = block.blockFormat();
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // AlignTrailing is treated as right alignment; left alignment is the default after \pard and
    // is not written.
    if (alignment == Qt::AlignRight || alignment == Qt::AlignTrailing)
        word("qr");
    else if (alignment == Qt::AlignHCenter || alignment == Qt::AlignJustify)
        word(controlWordFor(Action::Alignment, static_cast<int>(alignment)));

    // A list indents its items by its indent steps; RTF has the bullet in a
    // hanging indent in front of the text.
    const QTextList* list = block.textList();
    // List items are indented by the list's indent level times the document's indent width in
    // pixels. For example, level 1 with 40 px gives li600 and fi-360, so the bullet hangs in front
    // of the text.
    const int leftIndent
        = pixelsToTwips(format.leftMargin() + (list ? list->format().indent() * document_.indentWidth() : 0));
    const int firstLineIndent = list ? -std::min(leftIndent, kBulletIndentTwips) : pixelsToTwips(format.textIndent());
    const struct {
        std::string_view name;
        int value;
    } lengths[] = {
        {"li", leftIndent},
        {"ri", pixelsToTwips(format.rightMargin())},
        {"fi", firstLineIndent},
        {"sb", pixelsToTwips(format.topMargin())},
        {"sa", pixelsToTwips(format.bottomMargin())},
    };
    for (const auto& length : lengths) {
        // Zero lengths are left out, since \pard already resets them to zero.
        if (length.value != 0)
            word(length.name, length.value);
    }

    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A proportional height is a percentage of single spacing (240): 150% gives
        // \sl360\slmult1. Percentages are clamped to 0..1000.
        word("sl", static_cast<int>(std::lround(std::clamp(height, 0.0, 1000.0) * 240 / 100)));
        word("slmult", 1);
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl means an exact line height, a positive one an at-least height.
        word("sl", -std::abs(pixelsToTwips(height)));
        word("slmult", 0);
        break;
    case QTextBlockFormat::MinimumHeight:
    case QTextBlockFormat::LineDistanceHeight:
        word("sl", std::abs(pixelsToTwips(height)));
        word("slmult", 0);
        break;
    default:
        break;
    }
    if (list)
        writeListMarker(block);
}

// The old paragraph numbering, which rich-edit controls read: the marker
// text for readers without numbering, then its description; then the list
// of the list tables, which Word and LibreOffice read.
void RtfWriter::writeListMarker(const QTextBlock& block)
{
    const QTextList& list = *block.textList();
    const QTextListFormat format = list.format();
    // Levels start at 1 even when the list's indent is 0; only levels above 1 are written with
    // \pnlvlN.
    const int level = std::max(1, format.indent());
    const QByteArray levelWord = level > 1 ? "\\pnlvl" + QByteArray::number(level) : QByteArray();
    if (isBullet(format.style())) {
        const QByteArray symbol = QByteArray::number(fonts_.symbolFont());
        body_.append("{\\pntext\\f" + symbol + "\\'b7\\tab}{\\*\\pn\\pnlvlblt" + levelWord + "\\pnf" + symbol
            + "\\pnindent0{\\pntxtb\\'b7}}");
    } else {
        const int skip = encoder_.unicodeSkip();
        body_.append("{\\pntext ");
        encoder_.write(body_, list.itemText(block));
        body_.append("\\tab}");
        encoder_.restoreUnicodeSkip(skip);
        const std::string_view numbering = controlWordFor(Action::Numbering, format.style());
        body_.append("{\\*\\pn" + (level > 1 ? levelWord : QByteArray("\\pnlvlbody")) + '\\'
            + QByteArray(numbering.data(), static_cast<qsizetype>(numbering.size()))
            + "\\pnstart1\\pnindent0{\\pntxta .}}");
    }
    // The marker groups end with }, so the next control word needs no space in front of it.
    needsDelimiter_ = false;
    word("ls", lists_.overrideOf(&list));
    word("ilvl", 0);
}

void RtfWriter::writeCharacterState(const QTextCharFormat& format)
{
    writeState(stateOf(format));
}

void RtfWriter::writeState(const CharacterState& target)
{
    if (target.font != written_.font)
        word("f", target.font);
    if (target.halfPoints != written_.halfPoints)
        word("fs", target.halfPoints);
    if (target.bold != written_.bold)
        target.bold ? word("b") : word("b", 0);
    if (target.italic != written_.italic)
        target.italic ? word("i") : word("i", 0);
    if (target.strike != written_.strike)
        target.strike ? word("strike") : word("strike", 0);
    if (target.underline != written_.underline)
        word(controlWordFor(Action::Underline, target.underline));
    if (target.foreground != written_.foreground)
        word("cf", target.foreground);
    if (target.background != written_.background) {
        // Both words carry the same colour-table index, one for each kind of reader.
        word("highlight", target.background);
        word("chcbpat", target.background);
    }
    if (target.verticalAlignment != written_.verticalAlignment)
        word(controlWordFor(Action::VerticalAlignment, target.verticalAlignment));
    if (target.offsetHalfPoints != written_.offsetHalfPoints) {
        if (target.offsetHalfPoints < 0)
            word("dn", -target.offsetHalfPoints);
        else
            word("up", target.offsetHalfPoints);
    }
    // Every later comparison is against this state, so properties written directly to body_ must
    // not change it.
    written_ = target;
}

CharacterState RtfWriter::stateOf(const QTextCharFormat& fragmentFormat)
{
    // The fragment's own properties override the document defaults merged underneath them.
    QTextCharFormat format = defaultFormat_;
    format.merge(fragmentFormat);
    CharacterState state;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    state.font = families.isEmpty() || families.front().isEmpty() ? 0 : fonts_.indexOf(families.front());
    // Sizes are stored in half-points: 12 pt gives \fs24, and sizes are clamped to 1..3276.
    state.halfPoints = format.fontPointSize() > 0
        ? std::clamp(static_cast<int>(std::lround(format.fontPointSize() * 2)), 1, kMaxHalfPoints)
        : defaultHalfPoints_;
    state.bold = format.fontWeight() >= QFont::DemiBold;
    state.italic = format.fontItalic();
    state.strike = format.fontStrikeOut();
    state.underline = format.underlineStyle();
    // An underline style without an RTF word falls back to a single underline.
    if (controlWordFor(Action::Underline, state.underline).empty())
        state.underline = QTextCharFormat::SingleUnderline;
    if (const QBrush foreground = format.foreground(); foreground.style() != Qt::NoBrush)
        state.foreground = colours_.indexOf(foreground.color());
    if (const QBrush background = format.background(); background.style() != Qt::NoBrush)
        state.background = colours_.indexOf(background.color());
    const QTextCharFormat::VerticalAlignment alignment = format.verticalAlignment();
    if (alignment == QTextCharFormat::AlignSuperScript || alignment == QTextCharFormat::AlignSubScript)
        state.verticalAlignment = alignment;
    const qreal offset = format.baselineOffset() * state.halfPoints / 100;
    state.offsetHalfPoints = std::isfinite(offset)
        ? std::clamp(static_cast<int>(std::lround(offset)), -kMaxHalfPoints, kMaxHalfPoints)
        : 0;
    return state;
}

void RtfWriter::writeImage(const QTextImageFormat& format)
{
    const QImage image = resourceImage(document_.resource(QTextDocument::ImageResource, QUrl(format.name())));
    if (image.isNull())
        return;
    QSizeF size(format.width(), format.height());
    // A missing dimension follows the image's aspect ratio: a width of 200 on a 400×300 image
    // gives a height of 150. Neither dimension set uses the image's pixel size.
    if (size.width() <= 0 && size.height() <= 0)
        size = image.size();
    else if (size.width() <= 0)
        size.setWidth(size.height() * image.width() / image.height());
    else if (size.height() <= 0)
        size.setHeight(size.width() * image.height() / image.width());

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    body_.append("{\\pict\\pngblip");
    // \picw and \pich give the image's size in pixels; the goal values give the displayed size in
    // twips.
    word("picw", image.width());
    word("pich", image.height());
    word("picwgoal", pixelsToTwips(size.width()));
    word("pichgoal", pixelsToTwips(size.height()));
    body_.append(" \r\n");
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += kHexLine) {
        body_.append(QByteArrayView(hex).sliced(i, std::min(kHexLine, hex.size() - i)));
        body_.append("\r\n");
    }
    body_.append('}');
    needsDelimiter_ = false;
}

void RtfWriter::word(std::string_view name)
{
    body_.append('\\');
    body_.append(name.data(), static_cast<qsizetype>(name.size()));
    // Any text written next must be set apart from this word by a space.
    needsDelimiter_ = true;
}

void RtfWriter::word(std::string_view name, int value)
{
    word(name);
    // The number follows the name directly; a negative value keeps its minus sign, as in \fi-360.
    body_.append(QByteArray::number(value));
}

void RtfWriter::text(QStringView text)
{
    if (text.isEmpty())
        return;
    // The reader takes this single space as the end of the control word, not as text.
    if (needsDelimiter_)
        body_.append(' ');
    needsDelimiter_ = false;
    encoder_.write(body_, text);
}

void setDefaultTextColour(QTextDocument& document, const QColor& colour)
{
    // An invalid colour removes the property, so the writer falls back to the automatic colour.
    document.setProperty(kDefaultTextColourProperty, colour.isValid() ? QVariant(colour) : QVariant());
}

QColor defaultTextColour(const QTextDocument& document)
{
    // Returns an invalid QColor when the property was never set or has been cleared.
    return document.property(kDefaultTextColourProperty).value<QColor>();
}

}  // namespace rezori::rtf
