/*
 * Checks two phrase helpers against fixed inputs. smartPhraseCandidates takes a key and a list of
 * lines and returns the lines holding the key: those that start with it come before those that
 * only contain it, each line is kept once, each group keeps list order, and the result never
 * exceeds kMaxSmartPhraseCandidates. smartPhraseKeyAt takes a cursor and returns a new cursor
 * selecting the characters just before its position in the same paragraph, ending at that
 * position. Both are driven by parameter tables whose name fields become the test names.
 */
#include "report/phrases/SmartPhraseCandidates.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// One row of the candidate table: name labels the generated test, key and lines are the inputs,
// and expected is the exact ordered result.
struct CandidateCase {
    const char* name;
    QString key;
    QStringList lines;
    QStringList expected;
};

// Lets gtest print a failing row by its name instead of dumping the bytes of the whole struct.
void PrintTo(const CandidateCase& c, std::ostream* out)
{
    *out << c.name;
}

class SmartPhraseCandidatesTest : public ::testing::TestWithParam<CandidateCase> { };

TEST_P(SmartPhraseCandidatesTest, OffersThePhrasesForTheKey)
{
    EXPECT_EQ(smartPhraseCandidates(GetParam().key, GetParam().lines), GetParam().expected);
}

// Holds a repeated line, an empty line and an all-blank line, so the cases can show that repeats
// are dropped and that blank lines are not offered for a blank key.
const QStringList kList {
    QStringLiteral("脂肪肝脏回声增强"),
    QStringLiteral("肝脏大小形态正常"),
    QStringLiteral("肝内胆管不扩张"),
    QStringLiteral("肝脏大小形态正常"),
    QString(),
    QStringLiteral("  "),
    QStringLiteral("餐后肝脏显示清晰"),
    QStringLiteral("肝脏包膜光整"),
};

// For the key 肝脏 the two lines starting with it come first in list order, and the second copy of
// 肝脏大小形态正常 is dropped; the two lines that only contain it follow. 肝内胆管不扩张 holds 肝 but not 肝脏, so
// it is left out.
INSTANTIATE_TEST_SUITE_P(Keys, SmartPhraseCandidatesTest,
    ::testing::Values(CandidateCase {"StartingFirstThenContainingEachOnceInFileOrder", QStringLiteral("肝脏"), kList,
                          {QStringLiteral("肝脏大小形态正常"), QStringLiteral("肝脏包膜光整"),
                              QStringLiteral("脂肪肝脏回声增强"), QStringLiteral("餐后肝脏显示清晰")}},
        CandidateCase {"OneCharacterKey", QStringLiteral("胆"), kList, {QStringLiteral("肝内胆管不扩张")}},
        CandidateCase {"NoMatch", QStringLiteral("胆囊"), kList, {}}, CandidateCase {"EmptyKey", QString(), kList, {}},
        CandidateCase {"BlankKeyMatchesNoBlankLine", QStringLiteral(" "), kList, {}},
        CandidateCase {"KeyIsTakenLiterally", QStringLiteral("A."), {QStringLiteral("AB"), QStringLiteral("xA.")},
            {QStringLiteral("xA.")}},
        CandidateCase {"NoList", QStringLiteral("肝脏"), {}, {}}),
    [](const ::testing::TestParamInfo<CandidateCase>& info) { return std::string(info.param.name); });

// Builds count lines of the form prefix plus index; numbered("肝脏", 3) gives 肝脏0, 肝脏1, 肝脏2.
QStringList numbered(const QString& prefix, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

TEST(SmartPhraseCandidatesLimit, StartingPhrasesComeFirstWithinTheLimit)
{
    // Containing phrases come first in the file and are pushed out.
    const QStringList starting = numbered(QStringLiteral("肝脏"), 60);
    // Sixty starting lines alone exceed the limit, so the result is only the first
    // kMaxSmartPhraseCandidates of them, and none of the ten containing lines placed before them.
    EXPECT_EQ(smartPhraseCandidates(QStringLiteral("肝脏"), numbered(QStringLiteral("脂肪肝脏"), 10) + starting),
        starting.mid(0, kMaxSmartPhraseCandidates));

    const QStringList few = numbered(QStringLiteral("肝脏"), 30);
    const QStringList containing = numbered(QStringLiteral("脂肪肝脏"), 30);
    // With 30 starting and 30 containing lines, the expected 30 + 20 fills the limit at 50: all
    // starting lines, then the first 20 containing ones in list order.
    EXPECT_EQ(smartPhraseCandidates(QStringLiteral("肝脏"), containing + few), few + containing.mid(0, 20));
}

struct KeyCase {
    const char* name;
    int anchor;
    int caret;
    QString key;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SmartPhraseKeyTest : public ::testing::TestWithParam<KeyCase> { };

TEST_P(SmartPhraseKeyTest, SelectsTheCharactersBeforeTheCaret)
{
    // "𠀀" lies beyond the basic plane: one character, two code units.
    QTextDocument document(QStringLiteral("肝脏大小\n胆囊\na𠀀"));
    QTextCursor caret(&document);
    caret.setPosition(GetParam().anchor);
    // The anchor is set first and the caret is moved with KeepAnchor, so a case can build a
    // forward or backward selection; only the caret position counts for the key.
    caret.setPosition(GetParam().caret, QTextCursor::KeepAnchor);
    const QTextCursor key = smartPhraseKeyAt(caret);
    EXPECT_EQ(key.selectedText(), GetParam().key);
    // The key must end exactly at the caret, wherever the anchor was.
    EXPECT_EQ(key.selectionEnd(), GetParam().caret);
}

// Positions count code units, with one position for each paragraph break: 肝脏大小 is 0 to 4, 胆囊
// starts at 5, a at 8, and 𠀀 takes 9 and 10. So caret 11 yields two characters over three units,
// and caret 6 yields only 胆 because the key stops at the paragraph start.
INSTANTIATE_TEST_SUITE_P(Carets, SmartPhraseKeyTest,
    ::testing::Values(KeyCase {"InsideAParagraph", 4, 4, QStringLiteral("大小")},
        KeyCase {"SecondCharacter", 2, 2, QStringLiteral("肝脏")},
        KeyCase {"OneCharacterIntoTheText", 1, 1, QStringLiteral("肝")}, KeyCase {"StartOfTheText", 0, 0, QString()},
        KeyCase {"StartOfAParagraph", 5, 5, QString()},
        KeyCase {"NeverReachesIntoThePreviousParagraph", 6, 6, QStringLiteral("胆")},
        KeyCase {"TheSelectionPlaysNoPart", 0, 3, QStringLiteral("脏大")},
        KeyCase {"ABackwardSelectionUsesItsCaret", 4, 1, QStringLiteral("肝")},
        KeyCase {"CharactersBeyondTheBasicPlane", 11, 11, QStringLiteral("a𠀀")}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezori
