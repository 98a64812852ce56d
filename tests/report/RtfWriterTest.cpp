/*
 * Tests writeRtf, mostly by building a document with QTextCursor, writing it, and reading the
 * bytes back with readRtf. The checks cover text, character and paragraph formats, lists, merged
 * table cells, borders and pictures. Some tests also match exact byte sequences in the output,
 * such as code-page escapes, highlight words and picture headers. Round-trip cases put a marked
 * run or block between unmarked neighbours and check that the neighbours stay unmarked, so each
 * property must be closed where it ends. The last test checks that writing what was read settles
 * on the same bytes.
 */
#include "RtfTestDocuments.h"

#include "report/rtf/RtfDocument.h"
#include "report/rtf/RtfWriter.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace rezori {
namespace {

using test::blockTexts;
using test::cellText;
using test::firstTable;
using test::formatOf;
using test::roundTrip;
using test::rtfFixture;
using test::u;

// A document "前 X 后" whose X has the format.
void markedDocument(QTextDocument& document, const QTextCharFormat& format)
{
    QTextCursor cursor(&document);
    cursor.insertText(u("前 "));
    cursor.insertText(QStringLiteral("X"), format);
    // The last run gets an empty format so that " 后" does not inherit X's format; the tests rely
    // on it lacking the property.
    cursor.insertText(u(" 后"), QTextCharFormat());
}

TEST(RtfWriterTest, OutputIsPureAsciiWithGbkFallbacks)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat song;
    song.setFontFamilies({u("宋体")});
    cursor.insertText(u("中€한😀{\\}\t"), song);
    const QByteArray rtf = writeRtf(document);

    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;")) << rtf.constData();  // 宋体 in GBK
    EXPECT_TRUE(rtf.contains("\\uc2\\u20013\\'d6\\'d0")) << rtf.constData();  // 中, two fallback bytes
    EXPECT_TRUE(rtf.contains("\\uc1\\u8364\\'80\\u-10916?")) << rtf.constData();  // €, then 한 outside GBK
    EXPECT_TRUE(rtf.contains("\\uc0\\u-10179 \\uc1\\u-8704?")) << rtf.constData();  // 😀: one fallback for the pair
    EXPECT_TRUE(rtf.contains("\\{\\\\\\}\\tab ")) << rtf.constData();

    QTextDocument read;
    readRtf(rtf, read);
    // Reading the output back gives every character again, the tab included.
    EXPECT_EQ(read.toPlainText(), u("中€한😀{\\}\t"));
}

TEST(RtfWriterTest, BackgroundIsWrittenInBothHighlightForms)
{
    QTextCharFormat marked;
    marked.setBackground(QColor(255, 255, 0));
    QTextDocument document;
    markedDocument(document, marked);
    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green255\\blue0;}")) << rtf.constData();
    // Both \highlight and \chcbpat point at colour 1, and both are reset to 0 straight after X.
    EXPECT_TRUE(rtf.contains("\\highlight1\\chcbpat1 X\\highlight0\\chcbpat0")) << rtf.constData();
}

TEST(RtfWriterTest, EveryCharacterPropertyRoundTrips)
{
    const struct {
        const char* name;
        std::function<void(QTextCharFormat&)> set;
        std::function<bool(const QTextCharFormat&)> holds;
    } cases[] = {
        {"CJK family", [](QTextCharFormat& f) { f.setFontFamilies({u("黑体")}); },
            [](const QTextCharFormat& f) { return f.fontFamilies().toStringList() == QStringList(u("黑体")); }},
        {"Western family", [](QTextCharFormat& f) { f.setFontFamilies({u("Arial")}); },
            [](const QTextCharFormat& f) { return f.fontFamilies().toStringList() == QStringList(u("Arial")); }},
        {"size", [](QTextCharFormat& f) { f.setFontPointSize(15.5); },
            [](const QTextCharFormat& f) { return f.fontPointSize() == 15.5; }},
        {"bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
            [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {"italic", [](QTextCharFormat& f) { f.setFontItalic(true); },
            [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"underline", [](QTextCharFormat& f) { f.setFontUnderline(true); },
            [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
        {"dash underline", [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::DashUnderline); },
            [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::DashUnderline; }},
        {"wave underline", [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); },
            [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::WaveUnderline; }},
        {"dotted underline", [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::DotLine); },
            [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::DotLine; }},
        {"strike", [](QTextCharFormat& f) { f.setFontStrikeOut(true); },
            [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
        {"colour", [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 30)); },
            [](const QTextCharFormat& f) { return f.foreground().color() == QColor(200, 10, 30); }},
        {"background", [](QTextCharFormat& f) { f.setBackground(QColor(0, 255, 255)); },
            [](const QTextCharFormat& f) { return f.background().color() == QColor(0, 255, 255); }},
        {"superscript", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
            [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"subscript", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
            [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
        {"raised", [](QTextCharFormat& f) { f.setFontPointSize(12), f.setBaselineOffset(25); },  // \up6
            [](const QTextCharFormat& f) { return f.baselineOffset() == 25; }},
        {"lowered", [](QTextCharFormat& f) { f.setFontPointSize(10.5), f.setBaselineOffset(-100 * 6 / 21.0); },
            [](const QTextCharFormat& f) { return std::abs(f.baselineOffset() + 100 * 6 / 21.0) < 1e-9; }},
    };
    for (const auto& c : cases) {
        QTextCharFormat marked;
        c.set(marked);
        QTextDocument document;
        markedDocument(document, marked);
        QTextDocument read;
        roundTrip(document, read);
        EXPECT_EQ(read.toPlainText(), u("前 X 后")) << c.name;
        // On failure, the written RTF is printed to show how the property came out.
        EXPECT_TRUE(c.holds(formatOf(read, QStringLiteral("X")))) << c.name << "\n" << writeRtf(document).constData();
        // 后 follows X with an empty format, so the property must end together with X.
        EXPECT_FALSE(c.holds(formatOf(read, u("后")))) << c.name;
    }
}

// LibreOffice drops the "2" and the paragraph end of "cm\super 2\par": a
// raised or lowered run that ends a paragraph or a cell ends before it.
TEST(RtfWriterTest, PositionsEndBeforeTheParagraphOrCellEnds)
{
    const struct {
        const char* name;
        std::function<void(QTextCharFormat&)> set;
        const char* closed;
    } cases[] = {
        {"superscript", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
            "\\nosupersub"},
        {"subscript", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
            "\\nosupersub"},
        {"raised", [](QTextCharFormat& f) { f.setFontPointSize(12), f.setBaselineOffset(25); }, "\\up0"},  // \up6
        {"lowered", [](QTextCharFormat& f) { f.setFontPointSize(12), f.setBaselineOffset(-25); }, "\\up0"},
    };
    for (const auto& c : cases) {
        QTextCharFormat positioned;
        c.set(positioned);
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("cm"));
        cursor.insertText(QStringLiteral("2"), positioned);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("next"), QTextCharFormat());
        // The 1×1 table follows "next", and the empty block after the table is the fourth block
        // read back.
        cursor.insertTable(1, 1);
        cursor.insertText(QStringLiteral("3"), positioned);
        const QByteArray rtf = writeRtf(document);
        // The closing word must sit between the run's text and \par or \cell, for example "
        // 2\nosupersub\par".
        EXPECT_TRUE(rtf.contains(QByteArray(" 2") + c.closed + "\\par")) << c.name << "\n" << rtf.constData();
        EXPECT_TRUE(rtf.contains(QByteArray(" 3") + c.closed + "\\cell")) << c.name << "\n" << rtf.constData();

        QTextDocument read;
        readRtf(rtf, read);
        EXPECT_EQ(blockTexts(read), QStringList({"cm2", "next", "3", ""})) << c.name;
        QTextCharFormat probe;
        c.set(probe);
        const QTextCharFormat two = formatOf(read, QStringLiteral("2"));
        EXPECT_EQ(two.verticalAlignment(), probe.verticalAlignment()) << c.name;
        // Offsets are compared after rounding to whole percent.
        EXPECT_EQ(qRound(two.baselineOffset()), qRound(probe.baselineOffset())) << c.name;
        // The following paragraph must be back at normal position, with no offset.
        EXPECT_EQ(formatOf(read, QStringLiteral("next")).verticalAlignment(), QTextCharFormat::AlignNormal) << c.name;
        EXPECT_EQ(formatOf(read, QStringLiteral("next")).baselineOffset(), 0) << c.name;
    }
}

// An editor shows text without formatting of its own in the document's
// default font and colour; the RTF has to carry them, while text that sets a
// property itself keeps its own value.
TEST(RtfWriterTest, UnformattedTextIsWrittenInTheDocumentsDefaultFontAndColour)
{
    QFont font(u("黑体"));
    font.setPointSize(16);
    font.setBold(true);
    font.setUnderline(true);
    QTextDocument document;
    document.setDefaultFont(font);
    // The default colour is kept on the document through rtf::setDefaultTextColour, separately
    // from the default font.
    rtf::setDefaultTextColour(document, QColor(200, 0, 0));
    QTextCursor cursor(&document);
    cursor.insertText(u("默认"));
    QTextCharFormat black;
    black.setForeground(QColor(Qt::black));
    cursor.insertText(u("黑色"), black);
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setFontUnderline(false);
    // An explicit normal weight and no underline override the defaults, while the colour still
    // comes from the default.
    cursor.insertText(u("常规"), plain);
    QTextBlockFormat nextParagraph;
    // The new block's empty character format must still be written out in the document's defaults.
    cursor.insertBlock(nextParagraph, QTextCharFormat());
    cursor.insertText(u("次行"));

    QTextDocument read;
    readRtf(writeRtf(document), read);
    // Text without formatting of its own in both paragraphs must get every default: family, 16 pt,
    // bold, underline and colour.
    for (const char* text : {"默认", "次行"}) {
        const QTextCharFormat format = formatOf(read, u(text));
        EXPECT_EQ(format.fontWeight(), QFont::Bold) << text;
        EXPECT_TRUE(format.fontUnderline()) << text;
        EXPECT_FALSE(format.fontItalic()) << text;
        EXPECT_EQ(format.foreground().color(), QColor(200, 0, 0)) << text;
        EXPECT_EQ(format.fontPointSize(), 16) << text;
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList(u("黑体"))) << text;
    }
    EXPECT_EQ(formatOf(read, u("黑色")).foreground().color(), QColor(Qt::black));
    // Setting only the colour keeps the other defaults, so the black text is still bold.
    EXPECT_EQ(formatOf(read, u("黑色")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(read, u("常规")).fontWeight(), QFont::Normal);
    EXPECT_FALSE(formatOf(read, u("常规")).fontUnderline());
    EXPECT_EQ(formatOf(read, u("常规")).foreground().color(), QColor(200, 0, 0));

    // Without a default colour such text stays in the automatic colour.
    rtf::setDefaultTextColour(document, QColor());
    readRtf(writeRtf(document), read);
    // With no default colour there is no foreground brush, while the default font still makes the
    // text bold.
    EXPECT_EQ(formatOf(read, u("默认")).foreground().style(), Qt::NoBrush);
    EXPECT_EQ(formatOf(read, u("默认")).fontWeight(), QFont::Bold);
}

TEST(RtfWriterTest, EveryParagraphPropertyRoundTrips)
{
    const struct {
        const char* name;
        std::function<void(QTextBlockFormat&)> set;
        std::function<bool(const QTextBlockFormat&)> holds;
    } cases[] = {
        {"centre", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); },
            [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignHCenter; }},
        {"right", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); },
            [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignRight; }},
        {"justify", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); },
            [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignJustify; }},
        {"indents", [](QTextBlockFormat& f) { f.setLeftMargin(48), f.setRightMargin(20), f.setTextIndent(-24); },
            [](const QTextBlockFormat& f) {
                return f.leftMargin() == 48 && f.rightMargin() == 20 && f.textIndent() == -24;
            }},
        {"spacing", [](QTextBlockFormat& f) { f.setTopMargin(8), f.setBottomMargin(16); },
            [](const QTextBlockFormat& f) { return f.topMargin() == 8 && f.bottomMargin() == 16; }},
        {"one and a half lines",
            [](QTextBlockFormat& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); },
            [](const QTextBlockFormat& f) {
                return f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() == 150;
            }},
        {"exactly", [](QTextBlockFormat& f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); },
            [](const QTextBlockFormat& f) {
                return f.lineHeightType() == QTextBlockFormat::FixedHeight && f.lineHeight() == 20;
            }},
        {"at least one twip", [](QTextBlockFormat& f) { f.setLineHeight(1 / 15.0, QTextBlockFormat::MinimumHeight); },
            [](const QTextBlockFormat& f) {
                return f.lineHeightType() == QTextBlockFormat::MinimumHeight && f.lineHeight() == 1 / 15.0;
            }},
    };
    // The last case is one twip, 1/15, the smallest minimum line height, and it must come back
    // exactly.
    for (const auto& c : cases) {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("before"));
        QTextBlockFormat format;
        c.set(format);
        // The format applies only to the marked block; the next insertBlock with an empty format
        // keeps "after" plain.
        cursor.insertBlock(format);
        cursor.insertText(QStringLiteral("marked"));
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("after"));
        QTextDocument read;
        roundTrip(document, read);
        ASSERT_EQ(blockTexts(read), QStringList({"before", "marked", "after"})) << c.name;
        // "before" and "after" must not have the property, so a paragraph's properties do not
        // carry into its neighbours.
        EXPECT_FALSE(c.holds(read.begin().blockFormat())) << c.name;
        EXPECT_TRUE(c.holds(read.begin().next().blockFormat())) << c.name << "\n" << writeRtf(document).constData();
        EXPECT_FALSE(c.holds(read.lastBlock().blockFormat())) << c.name;
    }
}

TEST(RtfWriterTest, ListsRoundTrip)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u("所见"));
    const QTextListFormat::Style styles[] = {QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
        QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman};
    // Each style gets a two-item list followed by a paragraph outside it, so each list must end
    // where the next block starts.
    for (const QTextListFormat::Style style : styles) {
        cursor.insertBlock();
        QTextListFormat format;
        format.setStyle(style);
        QTextList* list = cursor.createList(format);
        cursor.insertText(QStringLiteral("one"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("two"));
        list->add(cursor.block());
        // An empty block format takes the following paragraph out of the list.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("between"));
    }
    QTextDocument read;
    roundTrip(document, read);
    // The block texts must match before the blocks are compared in pairs below.
    ASSERT_EQ(blockTexts(read), blockTexts(document));
    for (QTextBlock original = document.begin(), copy = read.begin(); original.isValid();
         original = original.next(), copy = copy.next()) {
        ASSERT_EQ(copy.textList() != nullptr, original.textList() != nullptr) << original.text().toStdString();
        if (!original.textList())
            continue;
        EXPECT_EQ(copy.textList()->format().style(), original.textList()->format().style());
        // Item texts such as "2." must match, so numbering continues within each list.
        EXPECT_EQ(copy.textList()->itemText(copy), original.textList()->itemText(original));
        EXPECT_EQ(copy.blockFormat().leftMargin(), original.blockFormat().leftMargin());
    }
}

TEST(RtfWriterTest, TablesWithMergedCellsAndBordersRoundTrip)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("above"));
    QTextTableFormat tableFormat;
    // A zero table border with collapsed borders leaves only the per-cell borders set below.
    tableFormat.setBorder(0);
    tableFormat.setBorderCollapse(true);
    tableFormat.setCellPadding(4);
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
        QTextLength(QTextLength::FixedLength, 60), QTextLength(QTextLength::FixedLength, 140)});
    QTextTable* table = cursor.insertTable(3, 3, tableFormat);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("%1%2").arg(r).arg(c));
    }
    table->mergeCells(0, 1, 1, 2);  // horizontally
    table->mergeCells(1, 0, 2, 1);  // vertically
    QTextTableCellFormat cellFormat = table->cellAt(1, 1).format().toTableCellFormat();
    // Border widths travel as twips, so the checks below allow a tolerance of one twip, 1/15.
    cellFormat.setTopBorder(1);
    cellFormat.setTopBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
    cellFormat.setTopBorderBrush(QColor(255, 0, 0));
    cellFormat.setBottomBorder(2);
    cellFormat.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Double);
    cellFormat.setBottomBorderBrush(QColor(0, 0, 0));
    cellFormat.setBackground(QColor(220, 220, 220));
    table->cellAt(1, 1).setFormat(cellFormat);
    QTextCursor below(&document);
    below.movePosition(QTextCursor::End);
    below.insertText(QStringLiteral("below"));

    QTextDocument read;
    roundTrip(document, read);
    EXPECT_EQ(blockTexts(read), blockTexts(document));
    QTextTable* copy = firstTable(read);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->rows(), 3);
    ASSERT_EQ(copy->columns(), 3);
    // Every grid position, covered ones included, must report the same owning cell and spans as
    // the original.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QTextTableCell original = table->cellAt(r, c);
            const QTextTableCell cell = copy->cellAt(r, c);
            EXPECT_EQ(cell.row(), original.row()) << r << c;
            EXPECT_EQ(cell.column(), original.column()) << r << c;
            EXPECT_EQ(cell.rowSpan(), original.rowSpan()) << r << c;
            EXPECT_EQ(cell.columnSpan(), original.columnSpan()) << r << c;
        }
    }
    const QTextTableCellFormat bordered = copy->cellAt(1, 1).format().toTableCellFormat();
    EXPECT_NEAR(bordered.topBorder(), 1, 1 / 15.0);
    EXPECT_EQ(bordered.topBorderStyle(), QTextFrameFormat::BorderStyle_Dashed);
    EXPECT_EQ(bordered.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_NEAR(bordered.bottomBorder(), 2, 1 / 15.0);
    EXPECT_EQ(bordered.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_EQ(bordered.background().color(), QColor(220, 220, 220));
    // A cell given no borders must not pick up border properties from its neighbour.
    EXPECT_FALSE(copy->cellAt(2, 2).format().hasProperty(QTextFormat::TableCellTopBorder));
    const QList<QTextLength> widths = copy->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // The fixed widths 100, 60 and 140 are whole numbers of twips (×15), so they come back
    // exactly.
    EXPECT_EQ(widths[0].rawValue(), 100);
    EXPECT_EQ(widths[1].rawValue(), 60);
    EXPECT_EQ(widths[2].rawValue(), 140);
    EXPECT_EQ(copy->format().cellPadding(), 4);
}

TEST(RtfWriterTest, PicturesRoundTripAsPng)
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixel(4, 3, qRgb(250, 0, 0));
    QTextDocument document;
    // The image is a document resource named pasted.png, and the image format refers to it by that
    // name.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted.png")), image);
    QTextImageFormat format;
    format.setName(QStringLiteral("pasted.png"));
    format.setWidth(50);
    format.setHeight(40);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertImage(format);
    cursor.insertImage(format);
    cursor.insertText(QStringLiteral("b"));

    const QByteArray rtf = writeRtf(document);
    // 5×4 pixels shown at 50×40 give \picwgoal750 and \pichgoal600 (×15). The same resource
    // inserted twice is written twice.
    EXPECT_EQ(rtf.count("{\\pict\\pngblip\\picw5\\pich4\\picwgoal750\\pichgoal600 "), 2) << rtf.left(400).constData();
    QTextDocument read;
    readRtf(rtf, read);
    const QString text = read.toPlainText();
    EXPECT_EQ(text, QStringLiteral("a\uFFFC\uFFFCb"));
    const QTextImageFormat copy = formatOf(read, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_EQ(QSizeF(copy.width(), copy.height()), QSizeF(50, 40));
    const QImage readImage = read.resource(QTextDocument::ImageResource, QUrl(copy.name())).value<QImage>();
    // The read image is converted to RGB32 before the comparison, since it may come back in
    // another pixel format.
    EXPECT_EQ(readImage.convertToFormat(QImage::Format_RGB32), image);
}

TEST(RtfWriterTest, WritingWhatWasReadIsStable)
{
    // Paragraph marks, empty paragraphs, and tables at the start and at the
    // end neither add nor lose lines when a document goes back and forth.
    for (const char* name :
        {"richedit-chinese.rtf", "word-merged-table.rtf", "unicode-uc2.rtf", "highlight.rtf", "bullets.rtf"}) {
        QTextDocument first;
        readRtf(rtfFixture(name), first);
        const QByteArray written = writeRtf(first);
        QTextDocument second;
        readRtf(written, second);
        EXPECT_EQ(blockTexts(second), blockTexts(first)) << name;
        // Writing the second document must give exactly the same bytes, so one pass already
        // reaches a stable form.
        EXPECT_EQ(writeRtf(second), written) << name;
    }
    // These shapes put empty paragraphs at the ends and tables first or last, where an added or
    // lost paragraph mark would change the block list.
    const char* shapes[] = {
        "{\\rtf1 \\par\\par A\\par\\par}",
        "{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row\\pard b\\par}",
        "{\\rtf1 a\\par\\par\\trowd\\cellx1000\\intbl b\\cell\\row}",
        "{\\rtf1\\trowd\\cellx1000\\intbl a\\par\\par b\\cell\\row\\pard\\par}",
    };
    for (const char* shape : shapes) {
        QTextDocument first;
        readRtf(QByteArray(shape), first);
        QTextDocument second;
        roundTrip(first, second);
        EXPECT_EQ(blockTexts(second), blockTexts(first)) << shape;
    }
}

}  // namespace
}  // namespace rezori
