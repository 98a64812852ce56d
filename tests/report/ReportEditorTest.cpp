/*
 * Tests the report editor's helpers on a QTextDocument: removing trailing blank lines, line
 * spacing, superscript and subscript offsets, the rich text stored for a column, inserting and
 * appending text, clearing choice marks, paragraph bullets, and the font and background colours
 * kept in TSystemParams. Many checks write the document with writeRtf and read it back with
 * readRtf, so they test both that a helper changes the document and that the change survives the
 * RTF stored for a report. Where a helper is meant to be a single undo step, a single undo is
 * checked to restore the earlier text.
 */
#include "core/config/SystemParams.h"
#include "report/editor/EditorAppearance.h"
#include "report/editor/EditorText.h"
#include "report/editor/LineSpacing.h"
#include "report/editor/ParagraphBullets.h"
#include "report/editor/ReportEditorKeys.h"
#include "report/editor/RichColumnText.h"
#include "report/editor/TrailingBlankLines.h"
#include "report/editor/VerticalOffset.h"
#include "report/rtf/RtfDocument.h"
#include "report/templates/ChoiceMarks.h"
#include "report/templates/TemplateKeys.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Each paragraph becomes one line, so an empty document yields a single empty line.
QStringList linesOf(const QTextDocument& document)
{
    return document.toPlainText().split(QLatin1Char('\n'));
}

// Joining with a bar makes empty lines visible in a failure message.
QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('|'));
}

// DeleteEnter ---------------------------------------------------------------

struct BlankLinesCase {
    // The document's lines before the call.
    QStringList lines;
    // The lines expected to remain after the call.
    QStringList kept;
};

class TrailingBlankLinesTest : public ::testing::TestWithParam<BlankLinesCase> { };

TEST_P(TrailingBlankLinesTest, RemovesBlankLinesFromTheEndUpToTheFirstOtherLine)
{
    QTextDocument document;
    document.setPlainText(GetParam().lines.join(QLatin1Char('\n')));
    // Cleared so that isModified afterwards shows whether the call itself changed the document.
    document.setModified(false);

    const bool removed = removeTrailingBlankLines(document);

    EXPECT_EQ(joined(linesOf(document)), joined(GetParam().kept));
    // The call must return true exactly when lines were removed.
    EXPECT_EQ(removed, GetParam().kept != GetParam().lines);
    EXPECT_EQ(document.isModified(), removed);
}

// Whitespace and control characters count as blank, as the tab and \x01 case shows. Removal stops
// at the last line holding other text, so blank lines before it stay.
INSTANTIATE_TEST_SUITE_P(Texts, TrailingBlankLinesTest,
    ::testing::Values(BlankLinesCase {{"A", "", "  "}, {"A"}}, BlankLinesCase {{"A", "\t", " \x01"}, {"A"}},
        BlankLinesCase {{"A", "", "B", "", ""}, {"A", "", "B"}}, BlankLinesCase {{"A", "B"}, {"A", "B"}},
        // The first line stays even when it is blank too.
        BlankLinesCase {{"", " ", ""}, {""}}, BlankLinesCase {{"  "}, {"  "}},
        BlankLinesCase {{"", "X", " "}, {"", "X"}},
        // A full-width space is text, as it was to the Windows trim.
        BlankLinesCase {{"A", QStringLiteral("\u3000")}, {"A", QStringLiteral("\u3000")}}));

TEST(TrailingBlankLines, KeepsTablesAndTheLineAfterThemAndIsOneUndoStep)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // Builds a paragraph, then a table with one filled cell; Qt keeps an empty paragraph after the
    // table.
    cursor.insertText(QStringLiteral("表前"));
    cursor.insertBlock();
    QTextTable* table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("甲"));
    const QString before = document.toPlainText();

    // The only blank paragraph at the end follows the table and is kept, so nothing changes.
    EXPECT_FALSE(removeTrailingBlankLines(document));
    EXPECT_EQ(document.toPlainText(), before);

    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // Adds two more blank paragraphs at the end. These must go, while the paragraph after the
    // table stays.
    end.insertBlock();
    end.insertBlock();
    const QString withBlanks = document.toPlainText();
    EXPECT_TRUE(removeTrailingBlankLines(document));
    EXPECT_EQ(document.toPlainText(), before);
    // The table frame is still the root frame's only child.
    EXPECT_EQ(document.rootFrame()->childFrames().size(), 1);

    // A single undo restores both removed paragraphs, so the removal was one edit block.
    document.undo();
    EXPECT_EQ(document.toPlainText(), withBlanks);
}

// Line spacing --------------------------------------------------------------

TEST(LineSpacing, EntriesAboveTwoAreRuleThree)
{
    // Pairs of entry and expected rule: 5 maps to 3, and a negative entry maps to 0.
    const std::pair<int, int> entries[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {-1, 0}};
    for (const auto& [entry, rule] : entries)
        EXPECT_EQ(lineSpacingRule(entry), rule) << entry;
}

// Pairs a spacing rule with the RTF that each paragraph must carry for it.
struct SpacingCase {
    int rule;
    const char* rtf;  // the paragraph's spacing as written, nullptr for single spacing
};

class LineSpacingTest : public ::testing::TestWithParam<SpacingCase> { };

TEST_P(LineSpacingTest, AppliesToEveryParagraphAndSurvivesTheRtf)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("第一段\n第二段\n第三段"));
    // Rule 2 is applied first, so the second call must replace an existing spacing, and rule 0
    // must remove it.
    applyLineSpacing(document, 2);
    applyLineSpacing(document, GetParam().rule);

    const QByteArray rtf = writeRtf(document);
    // The spacing must appear three times, once per paragraph; single spacing must write no \sl at
    // all.
    if (GetParam().rtf)
        EXPECT_EQ(rtf.count(GetParam().rtf), 3) << rtf.constData();
    else
        EXPECT_FALSE(rtf.contains("\\sl")) << rtf.constData();

    QTextDocument reread;
    readRtf(rtf, reread);
    for (QTextBlock block = reread.firstBlock(); block.isValid(); block = block.next()) {
        // Every paragraph read back must match the first original paragraph's line height type and
        // height.
        const QTextBlockFormat expected = document.firstBlock().blockFormat();
        EXPECT_EQ(block.blockFormat().lineHeightType(), expected.lineHeightType());
        EXPECT_NEAR(block.blockFormat().lineHeight(), expected.lineHeight(), 0.01);
    }
}

// With \slmult1, \sl counts in 240ths of a single line, so 360 is one and a half lines and 480 is
// two. With \slmult0, the positive \sl1 is a spacing of at least one twip.
INSTANTIATE_TEST_SUITE_P(Rules, LineSpacingTest,
    ::testing::Values(SpacingCase {0, nullptr}, SpacingCase {1, "\\sl360\\slmult1"},
        SpacingCase {2, "\\sl480\\slmult1"}, SpacingCase {3, "\\sl1\\slmult0"}));

// Superscript and subscript ---------------------------------------------------

TEST(VerticalOffset, RaisesEachRunBySixtyTwipsOfItsOwnSize)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat small;
    small.setFontPointSize(10);
    QTextCharFormat large;
    large.setFontPointSize(20);
    // Three runs: 前 at 10 pt before the selection, then cm at 10 pt and 2 at 20 pt inside it.
    cursor.insertText(QStringLiteral("前"), small);
    cursor.insertText(QStringLiteral("cm"), small);
    cursor.insertText(QStringLiteral("2"), large);
    QTextCursor selection(&document);
    selection.setPosition(1);
    selection.setPosition(4, QTextCursor::KeepAnchor);

    // The same 60 twips are applied to runs of different sizes, so each run must get its own
    // percentage.
    applyVerticalOffset(selection, kSuperscriptTwips);

    const QByteArray rtf = writeRtf(document);
    // 60 twips are 6 half-points for either size: one \up6 covers both runs.
    EXPECT_TRUE(rtf.contains("\\up6 cm")) << rtf.constData();
    EXPECT_EQ(rtf.count("\\up6"), 1) << rtf.constData();  // \up0 ends it before the paragraph end
    QTextCursor probe(&document);
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().baselineOffset(), 0);  // the character before the selection
    // baselineOffset is a percentage of the run's own size. 60 twips are 3 pt, which is 30 % of 10
    // pt for m at position 3 and 15 % of 20 pt for 2 at position 4.
    probe.setPosition(3);
    EXPECT_NEAR(probe.charFormat().baselineOffset(), 30, 0.01);
    probe.setPosition(4);
    EXPECT_NEAR(probe.charFormat().baselineOffset(), 15, 0.01);

    // Selects the same range again before lowering it.
    selection.setPosition(1);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    applyVerticalOffset(selection, kSubscriptTwips);
    const QByteArray lowered = writeRtf(document);
    EXPECT_TRUE(lowered.contains("\\dn6 cm")) << lowered.constData();
    // Only one \dn appears, so the earlier raise was replaced rather than combined with the
    // lowering.
    EXPECT_EQ(lowered.count("\\dn"), 1) << lowered.constData();
    // The normal offset must remove both kinds of offset from the RTF.
    applyVerticalOffset(selection, kNormalTwips);
    const QByteArray normal = writeRtf(document);
    EXPECT_FALSE(normal.contains("\\up") || normal.contains("\\dn")) << normal.constData();
}

TEST(VerticalOffset, WithoutASizeTheDocumentsDefaultCounts)
{
    QTextCharFormat format;
    // The format has no size, so the 12 pt default is used: 60 twips are 3 pt, which is 25 % of 12
    // pt, negative because subscript lowers.
    EXPECT_NEAR(verticalOffsetFormat(format, kSubscriptTwips, 12).baselineOffset(), -25, 0.01);
}

// What the rich columns receive ----------------------------------------------

TEST(RichColumnText, AnUnchangedRichTextKeepsItsStoredValue)
{
    // Unusual but valid RTF that our writer would never produce byte for byte.
    const QString stored
        = QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                         "\\f0\\fs28 \\'b8\\'ce\\'d4\\'e0\\par}");
    QTextDocument document;
    RichColumnText text;
    // The plain text argument is not used when a rich value is given.
    text.load(stored, QStringLiteral("ignored"), document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("肝脏"));
    // While the text is unchanged, the stored string itself is returned rather than a rewritten
    // one.
    EXPECT_EQ(text.richToStore(document), stored);

    // Once the text has been edited, the writer's own RTF is returned instead.
    QTextCursor(&document).insertText(QStringLiteral("左"));
    const std::optional<QString> changed = text.richToStore(document);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(isRtf(*changed));
    EXPECT_NE(*changed, stored);
}

TEST(RichColumnText, APlainOnlyRowKeepsItsRichColumnUntilTheTextChanges)
{
    QTextDocument document;
    RichColumnText text;
    // Without a rich value, the plain text is loaded, with CR LF becoming a single paragraph
    // break.
    text.load(std::nullopt, QStringLiteral("肝脏\r\n胆囊"), document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("肝脏\n胆囊"));
    // There is nothing to store while the text is unchanged, so the rich column stays empty.
    EXPECT_FALSE(text.richToStore(document));

    QTextCursor(&document).insertText(QStringLiteral("左"));
    ASSERT_TRUE(text.richToStore(document));
    QTextDocument reread;
    // Reading the stored RTF back gives the edited text with both paragraphs.
    readRtf(text.richToStore(document)->toLatin1(), reread);
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("左肝脏\n胆囊"));
}

// Inserting and appending -----------------------------------------------------

TEST(EditorText, InsertedTextReplacesTheSelectionAndBreaksLines)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("肝脏大小正常"));
    QTextCursor cursor(&document);
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    // The selected 大小 is replaced, and the CR LF in the inserted text becomes one paragraph break.
    insertEditorText(cursor, QStringLiteral("形态\r\n大小"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("肝脏形态\n大小正常"));
    EXPECT_EQ(document.blockCount(), 2);
}

TEST(EditorText, AppendedLinesComeAfterTheLastTextLine)
{
    // An empty document takes the line as its only line, and a trailing empty paragraph is used
    // for the line rather than left blank before it.
    const std::pair<const char*, const char*> cases[]
        = {{"", "结合临床"}, {"随访", "随访\n结合临床"}, {"随访\n", "随访\n结合临床"}};
    for (const auto& [before, after] : cases) {
        QTextDocument document;
        document.setPlainText(QString::fromUtf8(before));
        appendEditorLine(document, QStringLiteral("结合临床"));
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(after)) << before;
    }
}

TEST(EditorText, StoppingChoiceMarksLeavesPlainTextInItsFonts)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat large;
    large.setFontPointSize(20);
    large.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("肝脏"), large);
    QTextCharFormat group;
    group.setFontPointSize(20);
    // The bracketed group is a choice between two options.
    cursor.insertText(QStringLiteral("[正常|异常]"), group);
    ChoiceOptions options;
    // Preparing leaves the first option, 正常, in the text with one mark over it; position 3 lies
    // inside that word.
    ASSERT_EQ(prepareChoiceMarks(document, options).size(), 1);
    ASSERT_EQ(document.toPlainText(), QStringLiteral("肝脏正常"));
    ASSERT_TRUE(markAt(document, 3));

    // Clearing must remove the marks and their look from every run.
    clearChoiceMarks(document);

    EXPECT_FALSE(markAt(document, 3));
    for (int position : {1, 3}) {
        QTextCursor probe(&document);
        probe.setPosition(position);
        const QTextCharFormat format = probe.charFormat();
        EXPECT_EQ(format.fontPointSize(), 20) << position;
        // Each run keeps its 20 pt size but is no longer bold, even 肝脏, which was bold before.
        EXPECT_NE(format.fontWeight(), QFont::Bold) << position;
        EXPECT_FALSE(format.fontUnderline()) << position;
        EXPECT_EQ(format.foreground().color(), QColor(Qt::black)) << position;
        EXPECT_EQ(format.background().color(), QColor(Qt::white)) << position;
    }
    // A single undo brings the marks back, so clearing is one edit step.
    document.undo();
    EXPECT_TRUE(markAt(document, 3));
}

TEST(ParagraphBullets, OnAndOffForEverySelectedParagraph)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("一\n二\n三"));
    QTextCursor cursor(&document);
    // The selection spans the first two paragraphs, so only those two get bullets, in one shared
    // list.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    setParagraphBullets(cursor, true);
    ASSERT_NE(document.firstBlock().textList(), nullptr);
    EXPECT_EQ(document.firstBlock().textList(), document.firstBlock().next().textList());
    EXPECT_EQ(document.lastBlock().textList(), nullptr);
    // The bullets are written to RTF as \pn paragraph numbering.
    EXPECT_TRUE(writeRtf(document).contains("\\pn"));

    // Turning bullets off also resets the indent that the list added.
    setParagraphBullets(cursor, false);
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.textList(), nullptr);
        EXPECT_EQ(block.blockFormat().indent(), 0);
    }
}

// Default font and background colours ------------------------------------------

TEST(EditorAppearance, DefaultsWhenTheConfigurationSaysNothing)
{
    // A params object holding no stored values.
    TSystemParams params;
    const ReportFont font = readReportFont(params);
    EXPECT_EQ(font.name, QStringLiteral("宋体"));
    EXPECT_EQ(font.pointSize, 14);
    EXPECT_EQ(font.color, QColor(Qt::black));
    // No styles are set.
    EXPECT_EQ(font.styles, VclFontStyles());
    const EditorBackgrounds backgrounds = readEditorBackgrounds(params);
    EXPECT_EQ(backgrounds.findings, QColor(Qt::white));
    EXPECT_EQ(backgrounds.conclusion, QColor(Qt::white));
}

TEST(EditorAppearance, StoredInTheFormLibrarysTexts)
{
    TSystemParams params;
    writeReportFont(
        params, {QStringLiteral("黑体"), 16, QColor(255, 0, 0), VclFontStyle::Underline | VclFontStyle::Bold});
    writeEditorBackgrounds(params, {QColor(0x12, 0x34, 0x56), QColor(Qt::white)});

    // Styles are stored in a fixed order whatever order they were given in. A colour is stored by
    // name where one matches; otherwise it is $00 followed by the blue, green and red hex pairs,
    // so (0x12, 0x34, 0x56) becomes $00563412.
    EXPECT_EQ(readString(params, keys::FontStyle), QStringLiteral("[fsBold,fsUnderline]"));
    EXPECT_EQ(readString(params, keys::FontColor), QStringLiteral("clRed"));
    EXPECT_EQ(readString(params, keys::FontSize), QStringLiteral("16"));
    EXPECT_EQ(readString(params, keys::FindingsBackground), QStringLiteral("$00563412"));
    EXPECT_EQ(readString(params, keys::ConclusionBackground), QStringLiteral("clWhite"));

    const ReportFont font = readReportFont(params);
    EXPECT_EQ(font.name, QStringLiteral("黑体"));
    EXPECT_EQ(font.pointSize, 16);
    EXPECT_EQ(font.color, QColor(255, 0, 0));
    EXPECT_EQ(font.styles, VclFontStyle::Bold | VclFontStyle::Underline);
    EXPECT_EQ(readEditorBackgrounds(params).findings, QColor(0x12, 0x34, 0x56));

    // charFormatOf maps the styles onto a text format, and reportFontOf maps that format back.
    const QTextCharFormat format = charFormatOf(font);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_FALSE(format.fontItalic());
    EXPECT_EQ(reportFontOf(format).name, QStringLiteral("黑体"));
    EXPECT_EQ(reportFontOf(format).styles, font.styles);
}

TEST(EditorAppearance, UnreadableValuesKeepTheirDefaults)
{
    TSystemParams params;
    // Values that cannot be parsed fall back to the defaults, not to zero or an invalid colour.
    writeString(params, keys::FontSize, QStringLiteral("大"));
    writeString(params, keys::FontColor, QStringLiteral("绿"));
    writeString(params, keys::FindingsBackground, QStringLiteral("clNoSuchColour"));
    EXPECT_EQ(readReportFont(params).pointSize, 14);
    EXPECT_EQ(readReportFont(params).color, QColor(Qt::black));
    EXPECT_EQ(readEditorBackgrounds(params).findings, QColor(Qt::white));
}

TEST(EditorAppearance, TheConfiguredFontIsWhatUnformattedTextIsSavedIn)
{
    TSystemParams params;
    writeReportFont(params, {QStringLiteral("黑体"), 16, QColor(0, 0, 255), VclFontStyle::Bold | VclFontStyle::Italic});
    QTextDocument document;
    // The default font is set before the text, so text without its own format carries this font
    // into the RTF.
    applyDefaultFont(document, readReportFont(params));
    document.setPlainText(QStringLiteral("肝脏大小正常"));
    QTextDocument read;
    readRtf(writeRtf(document), read);
    QTextCharFormat format = QTextCursor(read.lastBlock()).charFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(format.fontPointSize(), 16);

    // The default black ("clWindowText") is the automatic colour.
    TSystemParams defaults;
    applyDefaultFont(document, readReportFont(defaults));
    readRtf(writeRtf(document), read);
    format = QTextCursor(read.lastBlock()).charFormat();
    // No brush means the automatic colour, not an explicit black.
    EXPECT_EQ(format.foreground().style(), Qt::NoBrush);
    EXPECT_EQ(format.fontWeight(), QFont::Normal);
    EXPECT_FALSE(format.fontItalic());
}

// A new station's configuration lists the report editors' keys with their
// defaults.
TEST(NewStationConfig, HoldsEveryReportEditorKeyWithItsDefault)
{
    // Reads the configuration file kept in the source data directory.
    TSystemParams params(QStringLiteral(REZORI_SOURCE_DATA_DIR "/config.xml"));
    for (const ConfigKey* key : {&keys::DeleteEnter, &keys::RichWidth, &keys::FontName, &keys::FontSize,
             &keys::FontColor, &keys::FontStyle, &keys::FindingsBackground, &keys::ConclusionBackground}) {
        // A missing key reads as <absent>, which shows up in the failure message next to the key's
        // section and attribute.
        const QString stored = params.ReadString(
            QString::fromUtf8(key->section), QString::fromUtf8(key->attribute), QStringLiteral("<absent>"));
        EXPECT_EQ(stored, QString::fromUtf8(key->defaultText)) << key->section << " " << key->attribute;
    }
}

}  // namespace
}  // namespace rezori
