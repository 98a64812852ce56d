/*
 * Tests the parts logic that runs without a database. It covers exact decimal Money, splitting and
 * merging of parts text, and the PartsSelection state behind the parts picker. It also covers the
 * exchange of two parts on a drop, the HIS item helpers, and the fee settings file. PartsSelection
 * is always loaded first; then toggle, showClass, applyCombination and reorder change its entries;
 * confirm turns the checked entries into record fields. The organs() and item() helpers build the
 * fixed inputs these tests share.
 */
#include "core/text/GbkCodec.h"
#include "report/parts/FeeSettings.h"
#include "report/parts/HisItems.h"
#include "report/parts/Money.h"
#include "report/parts/PartsOrder.h"
#include "report/parts/PartsSelection.h"
#include "report/parts/PartsText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(MoneyTest, SumsExactlyAndReadsWhatTheEnginesReturn)
{
    Money sum;
    // Ten additions of 0.1 equal exactly 1, which binary floating point would not give.
    for (int i = 0; i < 10; ++i)
        sum += *Money::parse(QStringLiteral("0.1"));
    EXPECT_EQ(sum, Money::fromYuan(1));
    // Whole amounts print without a decimal part, and surrounding blanks are trimmed on parse.
    EXPECT_EQ(sum.toString(), QStringLiteral("1"));
    EXPECT_EQ(Money::parse(QStringLiteral(" 12.5 "))->toString(), QStringLiteral("12.5"));
    EXPECT_EQ(Money::parse(QStringLiteral("-0.25"))->toString(), QStringLiteral("-0.25"));
    // The stored form always has four decimal places, and fromStored reads either that text or a
    // double such as 19.99.
    EXPECT_EQ(Money::parse(QStringLiteral("30"))->toStored().toString(), QStringLiteral("30.0000"));
    EXPECT_EQ(Money::fromStored(QStringLiteral("20.0000")), Money::fromYuan(20));
    EXPECT_EQ(Money::fromStored(QVariant(19.99)).toString(), QStringLiteral("19.99"));
    // A null stored value reads as zero.
    EXPECT_EQ(Money::fromStored(QVariant()), Money());
    // Parse rejects empty text, letters, a comma separator, a lone dot and five fractional digits,
    // returning no value.
    for (const char* bad : {"", "abc", "1.23456", "1,5", "."})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(bad))) << bad;
}

// One input text and the parts it should split into.
struct SplitCase {
    const char* text;
    std::vector<const char*> parts;
};

class PartsTextTest : public ::testing::TestWithParam<SplitCase> { };

TEST_P(PartsTextTest, SplitsAtBarsCommasAndBlanksAlike)
{
    QStringList expected;
    for (const char* part : GetParam().parts)
        expected << QString::fromUtf8(part);
    EXPECT_EQ(splitParts(QString::fromUtf8(GetParam().text)), expected);
    // partCount must agree with the number of parts from splitParts for every case.
    EXPECT_EQ(partCount(QString::fromUtf8(GetParam().text)), expected.size());
}

// Bars, commas, the full-width comma and blanks all split, and empty pieces are dropped, so
// separators alone give no parts.
INSTANTIATE_TEST_SUITE_P(Texts, PartsTextTest,
    ::testing::Values(SplitCase {"肝脏|胆囊|脾脏", {"肝脏", "胆囊", "脾脏"}},
        SplitCase {"肝脏,胆囊 脾脏", {"肝脏", "胆囊", "脾脏"}}, SplitCase {"肝脏， 胆囊||", {"肝脏", "胆囊"}},
        SplitCase {" | , ", {}}, SplitCase {"", {}}));

TEST(PartsTextTest, AddingPartsNeverRepeatsOne)
{
    // addParts appends only names not already present and writes the result with bars, even when
    // the input used commas; an empty base gives just the new names.
    EXPECT_EQ(addParts(QStringLiteral("甲状腺"), {QStringLiteral("肝脏"), QStringLiteral("胆囊")}),
        QStringLiteral("甲状腺|肝脏|胆囊"));
    EXPECT_EQ(addParts(QStringLiteral("肝脏,胆囊"), {QStringLiteral("胆囊"), QStringLiteral("脾脏")}),
        QStringLiteral("肝脏|胆囊|脾脏"));
    EXPECT_EQ(addParts(QString(), {QStringLiteral("肝脏")}), QStringLiteral("肝脏"));
}

// Four organs in display order; only the liver has a normal template key (7), and the thyroid has
// no code and a fractional fee.
QList<Organ> organs()
{
    return {
        {1, QStringLiteral("肝脏"), Money::fromYuan(30), QStringLiteral("US001"), 7, 1, QStringLiteral("腹部")},
        {2, QStringLiteral("胆囊"), Money::fromYuan(20), QStringLiteral("US002"), -1, 2, QStringLiteral("腹部")},
        {3, QStringLiteral("甲状腺"), *Money::parse(QStringLiteral("40.5")), QString(), -1, 3, QStringLiteral("浅表")},
        {4, QStringLiteral("脾脏"), Money::fromYuan(20), QStringLiteral("US004"), -1, 4, QStringLiteral("腹部")},
    };
}

TEST(PartsSelectionTest, CheckedPartsMakeTheSelectionAndTheFee)
{
    PartsSelection selection;
    selection.load(organs(), QString(), Money());
    // Toggling takes entry indexes, and the text follows entry order, not the order of clicks.
    selection.toggle(1);
    selection.toggle(0);
    EXPECT_EQ(selection.selectionText(), QStringLiteral("肝脏|胆囊"));
    EXPECT_EQ(selection.fee(), Money::fromYuan(50));
    // Adding the thyroid gives 30 + 20 + 40.5 = 90.5; toggling the liver again unchecks it.
    selection.toggle(2);
    EXPECT_EQ(selection.fee().toString(), QStringLiteral("90.5"));
    selection.toggle(0);
    EXPECT_EQ(selection.selectionText(), QStringLiteral("胆囊|甲状腺"));
}

TEST(PartsSelectionTest, ConfirmingAddsOnlyNewPartsAndTheirCodes)
{
    PartsSelection selection;
    // Parts named in the loaded text start checked.
    selection.load(organs(), QStringLiteral("甲状腺"), Money::fromYuan(40));
    EXPECT_EQ(selection.selected(), QStringList {QStringLiteral("甲状腺")});
    selection.toggle(0);
    selection.toggle(1);
    // confirm gets the earlier parts text; the fee is the sum of all three organ fees, 90.5, not
    // the loaded 40.
    const std::optional<ConfirmedParts> confirmed = selection.confirm(QStringLiteral("甲状腺"));
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->parts, QStringLiteral("甲状腺|肝脏|胆囊"));
    EXPECT_EQ(confirmed->count, 3);
    EXPECT_EQ(confirmed->fee.toString(), QStringLiteral("90.5"));
    // Only the codes of the newly added liver and gallbladder are listed.
    EXPECT_EQ(confirmed->hisItemIds, QStringLiteral("US001|US002"));
    EXPECT_EQ(confirmed->partZids, (QList<int> {1, 2, 3}));
}

TEST(PartsSelectionTest, NothingCheckedConfirmsNothing)
{
    PartsSelection selection;
    selection.load(organs(), QStringLiteral("肝脏"), Money());
    // After clear nothing is checked, so confirm returns no value and the fee is zero.
    selection.clear();
    EXPECT_FALSE(selection.confirm(QStringLiteral("肝脏")));
    EXPECT_EQ(selection.fee(), Money());
}

TEST(PartsSelectionTest, AClassKeepsTheSelectionFirstAndACombinationChecksOnlyItsParts)
{
    PartsSelection selection;
    selection.load(organs(), QString(), Money());
    selection.toggle(2);
    // showClass lists the checked thyroid first, then the class's organs in the order given.
    selection.showClass({QStringLiteral("肝脏"), QStringLiteral("胆囊"), QStringLiteral("脾脏")});
    QStringList shown;
    for (const PartsSelection::Entry& entry : selection.entries())
        shown << entry.name + (entry.checked ? QStringLiteral("+") : QString());
    EXPECT_EQ(shown,
        (QStringList {
            QStringLiteral("甲状腺+"), QStringLiteral("肝脏"), QStringLiteral("胆囊"), QStringLiteral("脾脏")}));

    selection.load(organs(), QStringLiteral("甲状腺"), Money());
    // The combination checks only its known parts and unchecks the thyroid; the unknown name is
    // ignored, and the fee is the combination's 45.
    selection.applyCombination(
        {QStringLiteral("脾脏"), QStringLiteral("肝脏"), QStringLiteral("心脏")}, Money::fromYuan(45));
    EXPECT_EQ(selection.selectionText(), QStringLiteral("肝脏|脾脏"));
    EXPECT_EQ(selection.fee(), Money::fromYuan(45));
}

TEST(PartsSelectionTest, ANewOrderRearrangesOnlyTheCheckedParts)
{
    PartsSelection selection;
    selection.load(organs(), QStringLiteral("肝脏|甲状腺|脾脏"), Money());
    // The named checked parts come first in the given order, and the checked thyroid, not named,
    // follows them.
    selection.reorder({QStringLiteral("脾脏"), QStringLiteral("肝脏")});
    EXPECT_EQ(selection.selectionText(), QStringLiteral("脾脏|肝脏|甲状腺"));
    // The unchecked 胆囊 keeps its place between the first two checked entries.
    EXPECT_EQ(selection.entries().at(1).name, QStringLiteral("胆囊"));
    EXPECT_FALSE(selection.entries().at(1).checked);
}

// A comma-joined parts list, the dragged and target indexes, and the expected order after the
// drop.
struct ExchangeCase {
    const char* parts;
    int dragged;
    int target;
    const char* expected;
};

class PartsOrderTest : public ::testing::TestWithParam<ExchangeCase> { };

TEST_P(PartsOrderTest, ADropExchangesTheTwoParts)
{
    const ExchangeCase& exchange = GetParam();
    // SkipEmptyParts makes the empty case an empty list rather than one empty name.
    const QStringList parts = QString::fromUtf8(exchange.parts).split(QLatin1Char(','), Qt::SkipEmptyParts);
    EXPECT_EQ(exchangeParts(parts, exchange.dragged, exchange.target).join(QLatin1Char(',')),
        QString::fromUtf8(exchange.expected));
}

// A target beyond the end, or -1, means the last entry; equal indexes or no dragged entry leave
// the list as it is.
INSTANTIATE_TEST_SUITE_P(Drops, PartsOrderTest,
    ::testing::Values(ExchangeCase {"肝脏,胆囊,脾脏,胰腺", 0, 2, "脾脏,胆囊,肝脏,胰腺"},  // not a move: 胆囊 stays
        ExchangeCase {"肝脏,胆囊,脾脏,胰腺", 3, 0, "胰腺,胆囊,脾脏,肝脏"},
        ExchangeCase {"肝脏,胆囊,脾脏", 0, -1, "脾脏,胆囊,肝脏"},  // below the last entry
        ExchangeCase {"肝脏,胆囊,脾脏", 1, 7, "肝脏,脾脏,胆囊"},
        ExchangeCase {"肝脏,胆囊", 1, 1, "肝脏,胆囊"},
        ExchangeCase {"肝脏,胆囊", -1, 0, "肝脏,胆囊"},  // nothing dragged
        ExchangeCase {"", 0, -1, ""}));

// Builds a HIS item in study S1 named from its id; the fee text must parse, because it is
// dereferenced without a check.
HisItem item(const char* id, const char* bound, bool checked, const char* fee = "10")
{
    HisItem item;
    item.studyId = QStringLiteral("S1");
    item.itemId = QString::fromUtf8(id);
    item.itemName = QStringLiteral("项目") + item.itemId;
    item.boundNumber = QString::fromUtf8(bound);
    item.checked = checked;
    item.fee = *Money::parse(QString::fromUtf8(fee));
    return item;
}

TEST(HisItemsTest, CheckedItemsMakeTheRecordFields)
{
    // Unchecked item 2 is skipped; the fee is 12.5 + 10 = 22.5, the parts come from the item names
    // and the ids from the item ids.
    const ItemFields fields = itemFields({item("1", "", true, "12.5"), item("2", "", false), item("3", "", true)});
    EXPECT_EQ(fields.parts, QStringLiteral("项目1|项目3"));
    EXPECT_EQ(fields.hisItemIds, QStringLiteral("1|3"));
    EXPECT_EQ(fields.count, 2);
    EXPECT_EQ(fields.fee.toString(), QStringLiteral("22.5"));
}

TEST(HisItemsTest, LoadingChecksTheItemsOfThisExaminationOrWithAutoSelectTheFreeOnes)
{
    QList<HisItem> items {item("1", "cs-1", false), item("2", "", false), item("3", "cs-2", false)};
    // With auto-select, items bound to cs-1 are checked; the free item 2 stays unchecked while
    // cs-1 already has an item.
    checkBoundItems(items, QStringLiteral("cs-1"), true);
    EXPECT_EQ((QList<bool> {items[0].checked, items[1].checked, items[2].checked}), (QList<bool> {true, false, false}));

    items[0].boundNumber.clear();
    checkBoundItems(items, QStringLiteral("cs-1"), false);
    EXPECT_EQ(
        (QList<bool> {items[0].checked, items[1].checked, items[2].checked}), (QList<bool> {false, false, false}));
    // With nothing bound to cs-1, auto-select checks every free item and leaves cs-2's item alone.
    checkBoundItems(items, QStringLiteral("cs-1"), true);
    EXPECT_EQ((QList<bool> {items[0].checked, items[1].checked, items[2].checked}), (QList<bool> {true, true, false}));
}

TEST(HisItemsTest, OnlyAnItemOfAnotherExistingExaminationAsksBeforeMoving)
{
    const OtherExamination other {QStringLiteral("cs-2"), QStringLiteral("李四"), QStringLiteral("超声二室")};
    // Only an item bound to a different number whose examination still exists asks before moving;
    // an item bound to this examination is simply allowed.
    EXPECT_EQ(decideCheck(item("1", "cs-2", false), QStringLiteral("cs-1"), other), CheckDecision::AskRebind);
    EXPECT_EQ(decideCheck(item("1", "cs-2", false), QStringLiteral("cs-1"), std::nullopt), CheckDecision::Allow);
    EXPECT_EQ(decideCheck(item("1", "", false), QStringLiteral("cs-1"), std::nullopt), CheckDecision::Allow);
    EXPECT_EQ(decideCheck(item("1", "cs-1", false), QStringLiteral("cs-1"), other), CheckDecision::Allow);
    // The question starts with a fixed heading line followed by the examination number, and
    // includes the other record's name.
    EXPECT_TRUE(
        rebindQuestion(other).startsWith(QStringLiteral("当前项目已被另一病例记录使用\r\n\r\n【超声号】: cs-2")));
    EXPECT_TRUE(rebindQuestion(other).contains(QStringLiteral("李四")));
}

TEST(FeeSettingsTest, IsCreatedOnFirstUseAndKeptAfterwards)
{
    QTemporaryDir station;
    // Opening the settings creates the file on first use, holding only a GBK-encoded comment line
    // with CRLF.
    IniFile settings = openFeeSettings(station.path());
    QFile file(station.filePath(QStringLiteral("费用.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), encodeGbk(QStringLiteral(";费用计算单元\r\n")));
    file.close();
    settings.writeString(QStringLiteral("肝脏"), QStringLiteral("单价"), QStringLiteral("30"));
    // After save, reopening the file reads back the written price.
    settings.save();
    EXPECT_EQ(openFeeSettings(station.path()).readString(QStringLiteral("肝脏"), QStringLiteral("单价"), QString()),
        QStringLiteral("30"));
}

}  // namespace
}  // namespace rezori
