/*
 * Checks choice-group parsing and marking. findChoiceGroups finds "[a|b]" groups in raw text.
 * prepareChoiceMarks then rewrites a QTextDocument so each group shows its first option in a
 * marked format, while ChoiceOptions records every group. markAt and chooseOption let a clicked
 * mark be swapped for another option. The tests follow that order: prepare, find the mark under a
 * position, look up its options by the mark's current text, then choose.
 */
#include "report/templates/ChoiceMarks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace rezori {
namespace {

const QString kLiver = QStringLiteral("肝脏[大小正常|增大]，回声[均匀|不均匀]。");

// One parse case. Each expected group is given as its start and length in UTF-16 code units of the
// text, counted from the opening bracket through the closing one.
struct GroupCase {
    const char* name;
    const char* text;
    std::vector<std::pair<int, int>> groups;  // start, length
};

class ChoiceGroupTest : public ::testing::TestWithParam<GroupCase> { };

// Copying into plain pairs lets EXPECT_EQ compare and print the whole result at once.
TEST_P(ChoiceGroupTest, FindsOnlyBracketPairsWithABarInside)
{
    const QList<ChoiceGroup> groups = findChoiceGroups(QString::fromUtf8(GetParam().text));
    std::vector<std::pair<int, int>> found;
    for (const ChoiceGroup& group : groups)
        found.emplace_back(static_cast<int>(group.start), static_cast<int>(group.length));
    EXPECT_EQ(found, GetParam().groups);
}

// In "two", "[大小正常|增大]" starts at 2 and its 9 units run through its "]". "nested" and
// "unclosedThenGroup" show that a later "[" starts the group afresh, so only "[b|c]" at 3 and
// "[c|d]" at 5 count.
INSTANTIATE_TEST_SUITE_P(Texts, ChoiceGroupTest,
    ::testing::Values(GroupCase {"two", "肝脏[大小正常|增大]，回声[均匀|不均匀]。", {{2, 9}, {14, 8}}},
        GroupCase {"unclosed", "回声[a|b", {}}, GroupCase {"unopened", "回声a|b]", {}}, GroupCase {"noBar", "[ab]", {}},
        GroupCase {"barOutside", "[ab] c|d]", {}}, GroupCase {"barBeforeGroup", "a|b [c] [d|e]", {{8, 5}}},
        GroupCase {"nested", "[a|[b|c]]", {{3, 5}}}, GroupCase {"adjacent", "[a|b][c|d]", {{0, 5}, {5, 5}}},
        GroupCase {"unclosedThenGroup", "[a|b [c|d]", {{5, 5}}}, GroupCase {"empty", "", {}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(ChoiceGroupTest, OptionsAreTheTextsBetweenTheBars)
{
    const QList<ChoiceGroup> groups = findChoiceGroups(QStringLiteral("[无|少量|大量]"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].options, (QStringList {QStringLiteral("无"), QStringLiteral("少量"), QStringLiteral("大量")}));
    EXPECT_EQ(groups[0].defaultOption(), QStringLiteral("无"));
}

// The text is 200000 "[|" followed by 1000 "]]]|[[[", and the search must finish with one group.
// The last "[|" meets the first "]". Each later "[[[" is closed with no bar after its last "[".
TEST(ChoiceGroupTest, ALongHostileTextEnds)
{
    const QString text = QStringLiteral("[|").repeated(200000) + QStringLiteral("]]]|[[[").repeated(1000);
    EXPECT_EQ(findChoiceGroups(text).size(), 1);
}

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor goes
// to position + 1 to read the character at position. A mark needs all three: that foreground, that
// background and underline. The const_cast is there only because QTextCursor takes a non-const
// document.
bool isMarked(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return format.foreground().color() == QColor(0, 128, 0) && format.background().color() == QColor(255, 255, 147)
        && format.fontUnderline();
}

// Every test starts from kLiver already prepared, with the marks returned and options holding its
// two groups.
class PreparedTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.setPlainText(kLiver);
        marks = prepareChoiceMarks(document, options);
    }

    QTextDocument document;
    ChoiceOptions options;
    QList<ChoiceMark> marks;
};

TEST_F(PreparedTemplateTest, ShowsTheDefaultsMarked)
{
    EXPECT_EQ(document.toPlainText(), QStringLiteral("肝脏大小正常，回声均匀。"));
    EXPECT_EQ(marks, (QList<ChoiceMark> {{2, 4}, {9, 2}}));
    // characterCount includes the closing paragraph separator, hence the - 1. In "肝脏大小正常，回声均匀。"
    // only positions 2..5 and 9..10 may be marked.
    for (int position = 0; position < document.characterCount() - 1; ++position) {
        const bool inMark = (position >= 2 && position < 6) || (position >= 9 && position < 11);
        EXPECT_EQ(isMarked(document, position), inMark) << position;
    }
    EXPECT_EQ(options.groups(), (QStringList {QStringLiteral("[大小正常|增大]"), QStringLiteral("[均匀|不均匀]")}));
}

TEST_F(PreparedTemplateTest, ChoosingAnOptionReplacesTheMarkAndKeepsItChoosable)
{
    // Position 3 lies inside the first mark. Its text "大小正常" is the key optionsFor uses to find
    // the group's options.
    const std::optional<ChoiceMark> clicked = markAt(document, 3);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(*clicked, (ChoiceMark {2, 4}));
    EXPECT_EQ(options.optionsFor(document.toPlainText().mid(clicked->start, clicked->length)),
        (QStringList {QStringLiteral("大小正常"), QStringLiteral("增大")}));

    // Choosing "增大" shortens the text by two. The chosen mark becomes {2, 2} and the second mark
    // moves from 9 to 7. Position 5, on "，", is in no mark.
    const ChoiceMark chosen = chooseOption(document, *clicked, QStringLiteral("增大"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("肝脏增大，回声均匀。"));
    EXPECT_EQ(markAt(document, 2), chosen);
    EXPECT_TRUE(isMarked(document, 3));
    EXPECT_FALSE(isMarked(document, 4));
    EXPECT_EQ(markAt(document, 8), (ChoiceMark {7, 2}));
    EXPECT_FALSE(markAt(document, 5));
}

TEST_F(PreparedTemplateTest, AWordListsEveryGroupThatHoldsItOnce)
{
    // The spaced copy of an existing group and a third group sharing "不均匀" add only "欠均匀". Options
    // come in first-seen order, each listed once, and a word in no group gives none.
    options.add(QStringLiteral(" [均匀|不均匀] "));
    options.add(QStringLiteral("[欠均匀|不均匀]"));
    EXPECT_EQ(options.optionsFor(QStringLiteral("均匀")),
        (QStringList {QStringLiteral("均匀"), QStringLiteral("不均匀"), QStringLiteral("欠均匀")}));
    EXPECT_TRUE(options.optionsFor(QStringLiteral("囊肿")).isEmpty());
}

TEST(ChoiceMarkTest, AdjacentMarksStayApartAndMalformedTextStays)
{
    QTextDocument document;
    // The two adjacent groups become separate one-character marks, 左 at 0 and 肾 at 1, even though
    // they touch and look alike; position 2, just after 肾, still finds it. The bar outside
    // brackets, the barless "[ab]" and the unclosed "[c|d" stay as typed, so position 8, on "[",
    // is in no mark.
    document.setPlainText(QStringLiteral("[左|右][肾|输尿管] a|b] [ab] [c|d"));
    ChoiceOptions options;
    prepareChoiceMarks(document, options);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("左肾 a|b] [ab] [c|d"));
    EXPECT_EQ(markAt(document, 0), (ChoiceMark {0, 1}));
    EXPECT_EQ(markAt(document, 2), (ChoiceMark {1, 1}));
    EXPECT_FALSE(markAt(document, 8));
}

TEST(ChoiceMarkTest, MarksInALaterParagraphAndBoldTextKeepTheirPlace)
{
    QTextDocument document;
    // The shown default keeps the bold of the text around its group, checked on its first
    // character. Positions count across the paragraph break, which toPlainText shows as "\n".
    document.setHtml(QStringLiteral("<p>胆囊正常。</p><p><b>囊壁[光滑|毛糙]</b>，透声[好|差]。</p>"));
    ChoiceOptions options;
    const QList<ChoiceMark> marks = prepareChoiceMarks(document, options);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("胆囊正常。\n囊壁光滑，透声好。"));
    ASSERT_EQ(marks.size(), 2);
    QTextCursor cursor(&document);
    cursor.setPosition(marks[0].start + 1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(document.toPlainText().mid(marks[1].start, marks[1].length), QStringLiteral("好"));
}

}  // namespace
}  // namespace rezori
