/*
 * Tests readRtf, isRtf and loadRichText. Each case reads a fixture file or inline RTF into a fresh
 * QTextDocument, then inspects block texts, character and block formats, lists, tables and image
 * resources through the shared test helpers. Table-driven tests loop over a local array of cases
 * and stream each case's name or source into any failing expectation. RTF lengths are twips, and
 * the expectations convert them by dividing by 15, so \li720 becomes 48. One table test also
 * writes the read document with writeRtf and reads it again, to check that the column grid
 * survives the trip.
 */
#include "RtfTestDocuments.h"

#include "report/rtf/RtfDocument.h"

#include <QBuffer>
#include <QImage>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::blockTexts;
using test::cellText;
using test::firstTable;
using test::formatOf;
using test::rtfFixture;
using test::u;

// Encodes UTF-8 test text as GBK bytes, so a case can embed raw double-byte text in the stream
// rather than \' escapes.
QByteArray gbk(const char* utf8)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(u(utf8));
}

// Serialises the image into an in-memory file of the given format, such as "PNG" or "BMP"; the
// bytes are then embedded in a \pict group either as hex or after \bin.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 4×3 white image with a red top-left and a blue bottom-right pixel. Checking both corners after
// decoding catches flipped rows or columns and swapped red and blue channels.
QImage testImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(3, 2, qRgb(0, 0, 255));
    return image;
}

TEST(RtfReaderTest, RichEditTextWithGbkBytesKeepsTextFontsAndColours)
{
    QTextDocument document;
    readRtf(rtfFixture("richedit-chinese.rtf"), document);

    EXPECT_EQ(blockTexts(document),
        QStringList({u("肝脏大小正常, 表面光滑。"), u("重要：CDFI未见异常血流信号。"), u("（仅供临床参考）")}));
    const QTextCharFormat body = formatOf(document, u("肝脏"));
    EXPECT_EQ(body.fontFamilies().toStringList(), QStringList(u("宋体")));
    EXPECT_EQ(body.fontPointSize(), 10.5);
    // Text in the automatic colour must carry no foreground brush at all, rather than an explicit
    // black one.
    EXPECT_FALSE(body.hasProperty(QTextFormat::ForegroundBrush));
    // The comma is in a run of its own font, so a font change in the middle of a paragraph must be
    // kept.
    EXPECT_EQ(formatOf(document, u(",")).fontFamilies().toStringList(), QStringList(u("Arial")));

    const QTextCharFormat important = formatOf(document, u("重要"));
    EXPECT_EQ(important.fontFamilies().toStringList(), QStringList(u("黑体")));
    EXPECT_EQ(important.fontPointSize(), 14);
    EXPECT_EQ(important.fontWeight(), QFont::Bold);
    EXPECT_EQ(important.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat cdfi = formatOf(document, u("CDFI"));
    EXPECT_EQ(cdfi.foreground().color(), QColor(0, 0, 255));
    // CDFI follows 重要 in the same paragraph, yet it is normal weight and blue, so bold and red end
    // with their run.
    EXPECT_EQ(cdfi.fontWeight(), QFont::Normal);

    const QTextBlock note = document.lastBlock();
    EXPECT_EQ(note.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(formatOf(document, u("仅供")).fontItalic());
}

TEST(RtfReaderTest, WordTableKeepsItsGridMergedCellsAndBorders)
{
    QTextDocument document;
    readRtf(rtfFixture("word-merged-table.rtf"), document);

    const QString all = document.toPlainText();
    // Each of these strings must be absent from the plain text, so content of the fixture's
    // non-text groups is not read as document text.
    for (const char* notText : {"Normal", "医生", "504b", "SimSun", "0105"})
        EXPECT_FALSE(all.contains(u(notText))) << notText;
    EXPECT_EQ(document.begin().text(), u("测量结果"));
    EXPECT_EQ(document.begin().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(document.lastBlock().text(), u("以上为超声测量。"));

    QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(cellText(*table, 0, 0), u("部位"));
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2);  // one wide cell over two narrower ones
    EXPECT_EQ(cellText(*table, 0, 1), u("大小 (mm)"));
    EXPECT_EQ(table->cellAt(1, 0).rowSpan(), 2);  // \clvmgf, \clvmrg
    EXPECT_EQ(cellText(*table, 1, 0), u("肝脏"));
    EXPECT_EQ(cellText(*table, 1, 1), u("左叶"));
    EXPECT_EQ(cellText(*table, 1, 2), u("68"));
    EXPECT_EQ(table->cellAt(2, 1).columnSpan(), 2);  // \clmgf, \clmrg
    EXPECT_EQ(cellText(*table, 2, 1), u("右叶 72"));
    // The yellow highlight on a run inside a cell is a character background, kept apart from the
    // grey cell shading checked below.
    EXPECT_EQ(formatOf(document, u("右叶")).background().color(), QColor(255, 255, 0));

    const QTextTableCellFormat header = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(header.background().color(), QColor(192, 192, 192));
    const QTextTableCellFormat cell = table->cellAt(1, 1).format().toTableCellFormat();
    // Border widths are twips over 15, so a 10-twip border reads as 10/15, about 0.667.
    EXPECT_NEAR(cell.topBorder(), 10 / 15.0, 1e-9);
    EXPECT_EQ(cell.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // Each of the three columns is 2000 twips, which is 2000/15, about 133.3.
    for (const QTextLength& width : widths)
        EXPECT_NEAR(width.rawValue(), 2000 / 15.0, 1e-9);
}

// Word gives a merged cell a right edge a few twips off the edges of the
// columns it spans; the table keeps the columns of its other rows, and so
// does the RTF written from it.
TEST(RtfReaderTest, MergedCellEdgesNearColumnEdgesJoinTheGrid)
{
    // The first row fixes three columns, with right edges at 2108, 4108 and 6108 twips.
    const QByteArray header = "\\trowd\\cellx2108\\cellx4108\\cellx6108\\intbl a\\cell b\\cell c\\cell\\row ";
    const struct {
        const char* name;
        QByteArray secondRow;
        int columns;
        int firstSpan;  // of the second row's first cell
    } cases[] = {
        {"merged edge beyond", "\\trowd\\cellx4138\\cellx6108\\intbl d\\cell e\\cell\\row ", 3, 2},
        {"merged edge before", "\\trowd\\cellx4070\\cellx6108\\intbl d\\cell e\\cell\\row ", 3, 2},
        {"merged with \\clmrg", "\\trowd\\clmgf\\cellx2100\\clmrg\\cellx4138\\cellx6120\\intbl d\\cell\\cell e\\cell\\row ",
            3, 2},
        {"a column of its own", "\\trowd\\cellx3000\\cellx6108\\intbl d\\cell e\\cell\\row ", 4, 2},
        // a row's own edges stay apart, however near
        {"narrow cells", "\\trowd\\cellx2108\\cellx2140\\cellx4108\\cellx6108\\intbl d\\cell x\\cell e\\cell f\\cell\\row ",
            4, 1},
    };
    // Traces of the cases. An edge at 4138 or 4070 is 30 or 38 twips from 4108 and joins it, so d
    // spans two of three columns. An edge at 3000 adds a column, giving four, and d covers 0–2108
    // and 2108–3000. In the last case, 2108 and 2140 stay apart within one row, so there are four
    // columns and d spans one.
    for (const auto& c : cases) {
        QTextDocument document;
        readRtf("{\\rtf1 " + header + c.secondRow + "\\pard after\\par}", document);
        QTextTable* table = firstTable(document);
        ASSERT_NE(table, nullptr) << c.name;
        EXPECT_EQ(table->columns(), c.columns) << c.name;
        EXPECT_EQ(table->cellAt(1, 0).columnSpan(), c.firstSpan) << c.name;
        EXPECT_EQ(cellText(*table, 1, 0), QStringLiteral("d")) << c.name;

        // Writing the table and reading it back must give the same columns and span, so the cell
        // edges the writer emits land on the same grid.
        QTextDocument again;
        readRtf(writeRtf(document), again);
        QTextTable* written = firstTable(again);
        ASSERT_NE(written, nullptr) << c.name;
        EXPECT_EQ(written->columns(), c.columns) << c.name;
        EXPECT_EQ(written->cellAt(1, 0).columnSpan(), c.firstSpan) << c.name;
    }
}

TEST(RtfReaderTest, UnicodeRunsSkipTheirFallbacks)
{
    QTextDocument document;
    readRtf(rtfFixture("unicode-uc2.rtf"), document);
    EXPECT_EQ(blockTexts(document), QStringList({u("甲状腺 形态正常"), u("€℃ 37😀")}));
}

TEST(RtfReaderTest, AllThreeHighlightFormsGiveTheBackground)
{
    QTextDocument document;
    readRtf(rtfFixture("highlight.rtf"), document);
    EXPECT_EQ(formatOf(document, u("黄色")).background().color(), QColor(255, 255, 0));  // \highlight
    EXPECT_EQ(formatOf(document, u("绿色")).background().color(), QColor(0, 255, 0));  // \cb
    EXPECT_EQ(formatOf(document, u("紫色")).background().color(), QColor(255, 0, 255));  // \chcbpat
    // These words must carry no background brush, so turning highlighting off removes the property
    // rather than setting another colour.
    for (const char* plain : {"plain", "none", "end"})
        EXPECT_FALSE(formatOf(document, u(plain)).hasProperty(QTextFormat::BackgroundBrush)) << plain;
}

TEST(RtfReaderTest, BulletsAndNumberingBecomeLists)
{
    QTextDocument document;
    readRtf(rtfFixture("bullets.rtf"), document);
    ASSERT_EQ(blockTexts(document),
        QStringList({u("所见："), u("肝脏"), u("胆囊"), u("第一"), u("第二"), u("提示："), u("脂肪肝"), u("胆囊结石"),
            u("建议复查"), QString()}));
    // The blocks are collected into a vector so that the checks below can index them by position.
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.push_back(block);

    EXPECT_EQ(blocks[0].textList(), nullptr);
    ASSERT_NE(blocks[1].textList(), nullptr);
    EXPECT_EQ(blocks[1].textList(), blocks[2].textList());  // \pn lasts until \pard
    EXPECT_EQ(blocks[1].textList()->format().style(), QTextListFormat::ListDisc);
    // The expected margin is \li720 (720/15 = 48) less one document.indentWidth(), so the list's
    // own indentation is not counted twice.
    EXPECT_EQ(blocks[1].blockFormat().leftMargin(), 720 / 15.0 - document.indentWidth());

    ASSERT_NE(blocks[3].textList(), nullptr);
    // The numbered paragraphs after the bullets form a separate list and do not continue the disc
    // list.
    EXPECT_NE(blocks[3].textList(), blocks[2].textList());
    EXPECT_EQ(blocks[3].textList(), blocks[4].textList());
    EXPECT_EQ(blocks[3].textList()->format().style(), QTextListFormat::ListDecimal);
    // The second item is numbered "2.", which shows that both blocks count in one decimal list.
    EXPECT_EQ(blocks[4].textList()->itemText(blocks[4]), QStringLiteral("2."));

    EXPECT_EQ(blocks[5].textList(), nullptr);
    ASSERT_NE(blocks[6].textList(), nullptr);  // \ls1: a decimal list of the list table
    EXPECT_EQ(blocks[6].textList(), blocks[7].textList());
    EXPECT_EQ(blocks[6].textList()->format().style(), QTextListFormat::ListDecimal);
    ASSERT_NE(blocks[8].textList(), nullptr);  // \ls2: bullets
    EXPECT_NE(blocks[8].textList(), blocks[7].textList());
    EXPECT_EQ(blocks[8].textList()->format().style(), QTextListFormat::ListDisc);
    // The final empty block lies outside every list.
    EXPECT_EQ(blocks[9].textList(), nullptr);
}

TEST(RtfReaderTest, TruncatedInputGivesWhatWasRead)
{
    QTextDocument document;
    // The fixture stops part-way through, and the reader must keep everything read before the cut
    // instead of giving nothing.
    readRtf(rtfFixture("truncated.rtf"), document);
    const QStringList texts = blockTexts(document);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], u("肝脏大小正常, 表面光滑。"));
    // The second paragraph holds U+FFFD right after 表. Only its start is compared, because what
    // follows depends on where the input ends.
    EXPECT_TRUE(texts[1].startsWith(u("重要：表\uFFFD"))) << texts[1].toStdString();
    QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    // A table begun before the cut is still built from the cells read so far; the second cell
    // holds only 右.
    EXPECT_EQ(cellText(*table, 0, 0), u("左叶"));
    EXPECT_EQ(cellText(*table, 0, 1), u("右"));
}

TEST(RtfReaderTest, TextIsDecodedInTheCodePageOfItsFont)
{
    // The cases cover code-page choice by \ansicpg, by a font's \fcharset or \cpg, and switching
    // between fonts. In RTF charset numbering, \fcharset136 is Big5 and \fcharset134 is GB2312, so
    // the same 中文 comes from different bytes. The cases also cover control symbols, escapes,
    // skipped destinations, \bin data whose bytes are braces, field results, hidden text, control
    // bytes and text after the final brace.
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        // \ansicpg936, and the stations' code page when a document names none
        {"{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", u("中文")},
        {"{\\rtf1\\ansi \\'d6\\'d0\\'ce\\'c4}", u("中文")},
        {"{\\rtf1\\ansi\\ansicpg936 " + gbk("中文") + "}", u("中文")},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset136 PMingLiU;}}\\f0 \\'a4\\'a4\\'a4\\'e5}", u("中文")},
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset134 x;}}\\f0 caf\\'e9 "
         "\\f1\\'d6\\'d0}",
            u("café 中")},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}", u("Да")},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1253 x;}}\\f0 \\'e1}", u("α")},
        {"{\\rtf1 a\\~b\\-c\\_d\\tab e\\line f\\emdash\\bullet\\ldblquote x\\rdblquote}",
            u("a\u00a0b\u00adc\u2011d\te\u2028f—•“x”")},
        {"{\\rtf1 \\{braces\\} and \\\\}", u("{braces} and \\")},
        {"{\\rtf1 a{\\*\\unknown skipped{\\b deeper}}b{\\unknownword c}d}", u("abcd")},
        {"{\\rtf1 a{\\*\\foo\\bin3 }}}}b}", u("ab")},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} end}", u("link end")},
        {"{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}", u("3")},
        {"{\\rtf1 a{\\v hidden}b{\\info{\\title t}}c{\\header h}d}", u("abcd")},
        {"{\\rtf1 \\'0a\\'0dx\\'00y}", u("xy")},
        {"{\\rtf1 x}trailing", u("x")},
    };
    // toRawText keeps the non-breaking space and U+2028, which toPlainText would turn into plain
    // characters, so \~ and \line can be told apart from a space and a paragraph end.
    for (const auto& c : cases) {
        QTextDocument document;
        readRtf(c.rtf, document);
        EXPECT_EQ(document.toRawText(), c.text) << c.rtf.toStdString();
    }
}

// A \par ends the current paragraph without starting an empty one at the end. Two \par in a row
// leave one empty block, and a backslash before CR LF acts as \par.
TEST(RtfReaderTest, ParagraphMarksEndParagraphsWithoutAddingOne)
{
    const struct {
        const char* rtf;
        QStringList blocks;
    } cases[] = {
        {"{\\rtf1 A}", {"A"}},
        {"{\\rtf1 A\\par}", {"A"}},
        {"{\\rtf1 A\\par\\par}", {"A", ""}},
        {"{\\rtf1 A\\par B}", {"A", "B"}},
        {"{\\rtf1 A\\\r\nB}", {"A", "B"}},
        {"{\\rtf1 \\par A\\par}", {"", "A"}},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        readRtf(QByteArray(c.rtf), document);
        EXPECT_EQ(blockTexts(document), c.blocks) << c.rtf;
    }
}

TEST(RtfReaderTest, ParagraphProperties)
{
    const struct {
        const char* words;
        std::function<bool(const QTextBlockFormat&)> holds;
    } cases[] = {
        {"\\qc", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignHCenter; }},
        {"\\qr", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignRight; }},
        {"\\qj", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignJustify; }},
        {"\\qc\\pard", [](const QTextBlockFormat& f) { return !f.hasProperty(QTextFormat::BlockAlignment); }},
        {"\\li720\\ri300\\fi-360",
            [](const QTextBlockFormat& f) {
                // Twips over 15: 720 gives 48, 300 gives 20 and -360 gives -24.
                return f.leftMargin() == 48 && f.rightMargin() == 20 && f.textIndent() == -24;
            }},
        {"\\sb120\\sa240", [](const QTextBlockFormat& f) { return f.topMargin() == 8 && f.bottomMargin() == 16; }},
        {"\\sl360\\slmult1",
            [](const QTextBlockFormat& f) {
                // With \slmult1 the value counts 240 per line, so 360 is 150 % and 480 is 200 %.
                return f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() == 150;
            }},
        {"\\sl480\\slmult1", [](const QTextBlockFormat& f) { return f.lineHeight() == 200; }},
        {"\\sl300\\slmult0",
            [](const QTextBlockFormat& f) {
                // With \slmult0, a positive value is a minimum height and a negative one an exact
                // height; 300 twips is 20 either way.
                return f.lineHeightType() == QTextBlockFormat::MinimumHeight && f.lineHeight() == 20;
            }},
        {"\\sl-300\\slmult0",
            [](const QTextBlockFormat& f) {
                return f.lineHeightType() == QTextBlockFormat::FixedHeight && f.lineHeight() == 20;
            }},
        {"\\sl0", [](const QTextBlockFormat& f) { return !f.hasProperty(QTextFormat::LineHeightType); }},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        // The words follow \pard and apply to the only paragraph, x, whose block format is
        // checked.
        readRtf("{\\rtf1\\pard" + QByteArray(c.words) + " x\\par}", document);
        EXPECT_TRUE(c.holds(document.begin().blockFormat())) << c.words;
    }
}

TEST(RtfReaderTest, CharacterProperties)
{
    const struct {
        const char* words;
        std::function<bool(const QTextCharFormat&)> holds;
    } cases[] = {
        {"\\b", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {"\\b\\b0", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Normal; }},
        {"\\i", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"\\ul", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
        {"\\uldash", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::DashUnderline; }},
        {"\\ulwave", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::WaveUnderline; }},
        {"\\ul\\ulnone", [](const QTextCharFormat& f) { return !f.fontUnderline(); }},
        {"\\ul\\ul0", [](const QTextCharFormat& f) { return !f.fontUnderline(); }},
        {"\\strike", [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
        {"\\fs30", [](const QTextCharFormat& f) { return f.fontPointSize() == 15; }},
        {"\\up6", [](const QTextCharFormat& f) { return f.baselineOffset() == 25; }},
        {"\\fs12\\dn6", [](const QTextCharFormat& f) { return f.baselineOffset() == -50; }},
        {"\\super",
            [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"\\sub", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
        {"\\b\\i\\plain", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Normal && !f.fontItalic(); }},
        {"\\cf1", [](const QTextCharFormat& f) { return f.foreground().color() == QColor(1, 2, 3); }},
        {"\\cf1\\cf0", [](const QTextCharFormat& f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
        {"\\highlight1\\highlight0",
            [](const QTextCharFormat& f) { return !f.hasProperty(QTextFormat::BackgroundBrush); }},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        // The colour table's first entry is empty, so \cf1 is (1,2,3) and index 0 means the
        // automatic colour. Each case's words sit in their own group after "a".
        readRtf("{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}a{" + QByteArray(c.words) + " x}}", document);
        EXPECT_TRUE(c.holds(formatOf(document, QStringLiteral("x")))) << c.words;
        // The text before the group must stay normal weight, so a case's words affect only their
        // group.
        EXPECT_EQ(formatOf(document, QStringLiteral("a")).fontWeight(), QFont::Normal) << c.words;
    }
}

TEST(RtfReaderTest, PicturesOfEveryKind)
{
    const QImage image = testImage();
    QByteArray dib = encoded(image, "BMP").mid(14);  // a BMP file without its file header
    const struct {
        QByteArray pict;
        QSize displayed;
        bool decoded;
    } cases[] = {
        {"\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " + encoded(image, "PNG").toHex(), {40, 30}, true},
        {"\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450\\picscalex50\\picscaley200 "
                + encoded(image, "PNG").toHex(),
            {20, 60}, true},
        {"\\jpegblip\\picw4\\pich3 " + encoded(image, "JPEG").toHex(), {4, 3}, false},
        {"\\dibitmap0\\picw4\\pich3 " + dib.toHex(), {4, 3}, true},
        {"\\pngblip\\bin" + QByteArray::number(encoded(image, "PNG").size()) + " " + encoded(image, "PNG"), {4, 3},
            true},
        {"\\wmetafile8\\picw2000\\pich1000\\picwgoal1500\\pichgoal750 0100090000037a00", {100, 50}, false},
        {"\\emfblip\\picwgoal300\\pichgoal300 01000000", {20, 20}, false},
        {"\\pngblip\\picwgoal300\\pichgoal150 0badc0de", {20, 10}, false},
    };
    // Displayed sizes: \picwgoal600/15 = 40 and 450/15 = 30. \picscalex50 and \picscaley200 then
    // make 20 and 60. Without goals, \picw/\pich give 4×3, and the metafile goals 1500 and 750
    // give 100×50.
    for (const auto& c : cases) {
        QTextDocument document;
        // The \nonshppict alternative must be skipped, so each document holds a, a single picture,
        // and b.
        readRtf("{\\rtf1 a{\\*\\shppict{\\pict" + c.pict + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b}", document);
        ASSERT_EQ(document.characterCount(), 4) << c.pict.left(40).toStdString();  // a, picture, b, end
        const QTextImageFormat format = formatOf(document, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
        EXPECT_EQ(QSizeF(format.width(), format.height()), QSizeF(c.displayed)) << c.pict.left(40).toStdString();
        // Even data that does not decode as an image, such as 0badc0de, must leave a non-null
        // image resource under the format's name.
        const QImage read = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        ASSERT_FALSE(read.isNull());
        // Only cases marked decoded compare pixels. JPEG is lossy, and the metafiles and bad data
        // do not hold the test image.
        if (c.decoded) {
            EXPECT_EQ(read.size(), image.size());
            EXPECT_EQ(read.pixel(0, 0), image.pixel(0, 0));
            EXPECT_EQ(read.pixel(3, 2), image.pixel(3, 2));
        }
    }
}

TEST(RtfReaderTest, StoredValuesThatAreNotRtfArePlainText)
{
    // isRtf needs "{\rtf" at the very start, so a leading space fails, and so does a prefix cut
    // short.
    EXPECT_TRUE(isRtf(QByteArrayView("{\\rtf1 x}")));
    EXPECT_FALSE(isRtf(QByteArrayView(" {\\rtf1 x}")));
    EXPECT_FALSE(isRtf(QStringView(u"{\\rt")));

    QTextDocument document;
    // Plain text breaks once at \r\n but twice at \n followed by \r, which gives an empty block.
    // Braces and backslashes stay literal.
    loadRichText(u("肝脏\r\n{\\b 胆囊}\n\r脾"), document);
    EXPECT_EQ(blockTexts(document), QStringList({u("肝脏"), u("{\\b 胆囊}"), QString(), u("脾")}));
    // Loading must leave the document unmodified and without an undo step.
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.isUndoAvailable());
}

TEST(RtfReaderTest, StoredRtfWithDecodedCharactersReadsAsItsBytes)
{
    // A text column holds the stream as the Windows station decoded it:
    // literal GBK bytes in it arrive as the characters they stand for.
    QTextDocument document;
    loadRichText(
        u("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 宋体;}}\\f0 肝脏\\'d5\\'fd常\\par}"), document);
    // The literal characters and the \'-escaped bytes are read together in the font's code page
    // and give one continuous text. The font name is also taken from characters.
    EXPECT_EQ(document.toPlainText(), u("肝脏正常"));
    EXPECT_EQ(formatOf(document, u("肝")).fontFamilies().toStringList(), QStringList(u("宋体")));
}

}  // namespace
}  // namespace rezori
