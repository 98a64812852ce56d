/*
 * Checks the parts tables (organ list, combinations, examination lists, template library, HIS
 * items, examination records and seeding) once for each engine that test::testEngines() lists.
 * SetUp gives every parameterized test its own scratch database, with the template and main
 * program tables created on a connection named "modconnect", so no test sees another's rows. The
 * tests drive the public table classes and free functions. Some also write rows straight into the
 * interface tables with Statement to reach states the API does not produce, such as another
 * station binding an item. One plain test builds a whole station folder and opens it through the
 * data module.
 */
#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/database/DataModule.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/database/schema/SeedRows.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/LoginRights.h"
#include "report/parts/Combinations.h"
#include "report/parts/ExaminationClassRecord.h"
#include "report/parts/ExaminationLists.h"
#include "report/parts/HisItemSync.h"
#include "report/parts/HisItems.h"
#include "report/parts/OrganTable.h"
#include "report/templates/ChoiceMarks.h"
#include "report/templates/NormalTemplates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::ScratchDatabase;

// The source data directory comes in as a string-literal macro, so the path is joined at compile
// time; only the seeding test reads this file.
const QString kSeedFile = QStringLiteral(REZORI_SOURCE_DATA_DIR "/seed/model.json");

// Each test runs once per engine, and GetParam() supplies the engine to SetUp.
class PartsDatabaseTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    // Runs before every test, so each test starts from empty program tables on a fresh scratch
    // database.
    void SetUp() override
    {
        database = std::make_unique<ScratchDatabase>(GetParam());
        connection = database->connect(QStringLiteral("modconnect"));
        // Tables are created through the connection just opened, so the scratch database must
        // exist and be connected first.
        test::createProgramTables(*connection, {schema::Database::Template, schema::Database::Main});
    }

    // Builds an Organ with its fee in whole yuan; the class name is passed through untrimmed, so
    // callers can test how the table treats blanks around it.
    Organ organ(const QString& name, int fee, const QString& code, int display, const QString& className)
    {
        Organ organ;
        organ.name = name;
        organ.fee = Money::fromYuan(fee);
        organ.code = code;
        organ.displayIndex = display;
        organ.className = className;
        return organ;
    }

    // Declared before connection, so the connection is destroyed first when the fixture ends,
    // while the scratch database it points into still exists.
    std::unique_ptr<ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
};

TEST_P(PartsDatabaseTest, OrgansKeepTheirFeesCodesClassesAndOrder)
{
    const OrganTable organs(*connection);
    // Organs are inserted out of display order, and the liver's class carries blanks on both
    // sides, so the reads below show sorting and trimming rather than insertion order.
    const int gallbladder
        = organs.insert(organ(QStringLiteral("胆囊"), 20, QStringLiteral("US002"), 2, QStringLiteral("腹部")));
    const int liver
        = organs.insert(organ(QStringLiteral("肝脏"), 30, QStringLiteral("US001"), 1, QStringLiteral(" 腹部 ")));
    const int thyroid = organs.insert(organ(QStringLiteral("甲状腺"), 40, QString(), 3, QStringLiteral("浅表")));
    // insert returns the new row's key, which is positive and different for each row.
    ASSERT_GT(gallbladder, 0);
    ASSERT_NE(liver, gallbladder);

    QStringList names;
    for (const Organ& row : organs.organs())
        names << row.name;
    // organs() comes back ordered by displayIndex (1 liver, 2 gallbladder, 3 thyroid), not in
    // insertion order.
    EXPECT_EQ(names, (QStringList {QStringLiteral("肝脏"), QStringLiteral("胆囊"), QStringLiteral("甲状腺")}));
    // Fees 20 + 30 come back as exactly 50; a name with no row gives a zero Money rather than
    // failing.
    EXPECT_EQ(organs.fee(QStringLiteral("胆囊")) + organs.fee(QStringLiteral("肝脏")), Money::fromYuan(50));
    EXPECT_EQ(organs.fee(QStringLiteral("心脏")), Money());
    EXPECT_EQ(organs.code(QStringLiteral("肝脏")), QStringLiteral("US001"));
    // -1 is what normalTemplate returns while no template has been set for the organ.
    EXPECT_EQ(organs.normalTemplate(QStringLiteral("肝脏")), -1);
    // The padded liver class counts as the same class as the gallbladder's, so only two distinct
    // class names come back.
    EXPECT_EQ(organs.classNames(), (QStringList {QStringLiteral("浅表"), QStringLiteral("腹部")}));
    EXPECT_EQ(organs.namesOfClass(QStringLiteral("浅表")), QStringList {QStringLiteral("甲状腺")});
    EXPECT_EQ(organs.namesOfClass(QStringLiteral("所有")).size(), 3);
    // zidsOf keeps the order of the names it is given and drops the unknown one, so three names
    // give two keys.
    EXPECT_EQ(organs.zidsOf({QStringLiteral("甲状腺"), QStringLiteral("心脏"), QStringLiteral("肝脏")}),
        (QList<int> {thyroid, liver}));
    // Key 9999 matches no row and is dropped instead of yielding an empty name.
    EXPECT_EQ(organs.namesOf({liver, 9999}), QStringList {QStringLiteral("肝脏")});

    // add and rename both refuse a name that is already in the table, and report that by returning
    // false.
    EXPECT_FALSE(organs.add(QStringLiteral("肝脏")));
    EXPECT_TRUE(organs.add(QStringLiteral("脾脏")));
    EXPECT_FALSE(organs.rename(QStringLiteral("脾脏"), QStringLiteral("胆囊")));
    EXPECT_TRUE(organs.rename(QStringLiteral("脾脏"), QStringLiteral("脾")));
    organs.remove(QStringLiteral("脾"));
    EXPECT_FALSE(organs.contains(QStringLiteral("脾")));

    // The first organ in display order is the liver; update writes the whole row back by its key,
    // and the fee reads back as 35.5 with no trailing zeros.
    Organ changed = organs.organs().first();
    changed.fee = *Money::parse(QStringLiteral("35.5"));
    organs.update(changed);
    EXPECT_EQ(organs.fee(QStringLiteral("肝脏")).toString(), QStringLiteral("35.5"));
}

TEST_P(PartsDatabaseTest, CombinationsAreAddedOnceEditedAndTheLastOneIsKeptApart)
{
    const Combinations combinations(*connection);
    // The part keys are given unsorted to show how they are stored and read back.
    const Combination abdomen {QStringLiteral("腹部常规"), {12, 3, 1}, Money::fromYuan(90)};
    // A second add with the same name reports NameTaken; a name made only of blanks reports
    // NameEmpty, so it is judged after trimming.
    EXPECT_EQ(combinations.add(abdomen), CombinationChange::Done);
    EXPECT_EQ(combinations.add(abdomen), CombinationChange::NameTaken);
    EXPECT_EQ(combinations.add({QStringLiteral(" "), {}, Money()}), CombinationChange::NameEmpty);
    // storeLast keeps a single entry under kLastCombination, and the second call overwrites it;
    // names() leaves that entry out.
    combinations.storeLast({2, 1});
    combinations.storeLast({5});
    EXPECT_EQ(combinations.names(), QStringList {QStringLiteral("腹部常规")});
    EXPECT_EQ(combinations.find(Combinations::kLastCombination)->partZids, QList<int> {5});

    const std::optional<Combination> stored = combinations.find(QStringLiteral("腹部常规"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->partZids, (QList<int> {1, 12, 3}));  // sorted as text, as the Windows stations did
    EXPECT_EQ(stored->fee, Money::fromYuan(90));

    // edit takes the old name first; an empty old name means nothing was selected and nothing
    // changes.
    EXPECT_EQ(combinations.edit(QString(), abdomen), CombinationChange::NoneSelected);
    // A successful edit renames the combination and replaces its parts and fee in place, so only
    // the new name remains.
    EXPECT_EQ(combinations.edit(QStringLiteral("腹部常规"), {QStringLiteral("肝胆"), {1}, Money::fromYuan(50)}),
        CombinationChange::Done);
    EXPECT_EQ(combinations.names(), QStringList {QStringLiteral("肝胆")});
    combinations.remove(QStringLiteral("肝胆"));
    EXPECT_TRUE(combinations.names().isEmpty());
}

TEST_P(PartsDatabaseTest, ClassMethodAndRouteProceduresKeepEachNameOnce)
{
    // One procedures object serves all three lists; the list argument selects which one each call
    // touches.
    const auto procedures = ExaminationListProcedures::forConnection(*connection);
    for (ExaminationList list : {ExaminationList::Class, ExaminationList::Method, ExaminationList::Route}) {
        // The repeated name and the blank-only name are not stored, and the trailing blank is
        // trimmed, so two entries remain.
        procedures->add(list, QStringLiteral("彩色超声"));
        procedures->add(list, QStringLiteral("黑白超声 "));
        procedures->add(list, QStringLiteral("彩色超声"));
        procedures->add(list, QStringLiteral("  "));
        EXPECT_EQ(procedures->selectAll(list), (QStringList {QStringLiteral("彩色超声"), QStringLiteral("黑白超声")}));

        // edit takes the new name first and the old name second.
        procedures->edit(list, QStringLiteral("介入超声"), QStringLiteral("彩色超声"));
        EXPECT_EQ(procedures->selectAll(list), (QStringList {QStringLiteral("介入超声"), QStringLiteral("黑白超声")}));
        // The old name is matched after trimming; renaming it onto an existing name leaves a
        // single entry.
        procedures->edit(list, QStringLiteral("介入超声"), QStringLiteral("黑白超声 "));
        EXPECT_EQ(procedures->selectAll(list), QStringList {QStringLiteral("介入超声")});
        procedures->remove(list, QStringLiteral("介入超声"));
        EXPECT_TRUE(procedures->selectAll(list).isEmpty());
    }
    // The lists are kept apart: a name added to Route does not appear in Class.
    procedures->add(ExaminationList::Route, QStringLiteral("经阴道"));
    EXPECT_TRUE(procedures->selectAll(ExaminationList::Class).isEmpty());
}

TEST_P(PartsDatabaseTest, NormalPartsCombineTheNormalTemplatesOfTheOrgansThatHaveOne)
{
    const OrganTable organs(*connection);
    const TemplateLibrary library(*connection);
    // Parent 0 makes a root entry; with no texts it is a folder, and the call returns its key for
    // use as a parent.
    const int folder = library.add(0, QStringLiteral("腹部"), {});
    const int liverNormal = library.add(folder, QStringLiteral("肝脏正常"),
        {QStringLiteral("肝脏[大小正常|增大]，回声[均匀|不均匀]。"), QStringLiteral("肝脏未见明显异常。")});
    organs.insert(organ(QStringLiteral("肝脏"), 30, QString(), 1, QString()));
    organs.insert(organ(QStringLiteral("胆囊"), 20, QString(), 2, QString()));
    // Only the liver gets a normal template, so the gallbladder adds nothing to the combined text.
    organs.setNormalTemplate(QStringLiteral("肝脏"), liverNormal);

    EXPECT_EQ(library.roots().size(), 1);
    EXPECT_EQ(library.children(folder).first().title, QStringLiteral("肝脏正常"));
    // Both the folder and a key that matches no row come back as folder texts rather than as an
    // error.
    EXPECT_TRUE(library.texts(folder).isFolder());
    EXPECT_TRUE(library.texts(424242).isFolder());

    // normalTemplateOrgans splits the comma-separated names, and each organ that has a template
    // adds its findings and conclusion, each followed by CRLF.
    const TemplateTexts combined
        = combineNormalTemplates(*connection, normalTemplateOrgans(QStringLiteral("肝脏,胆囊")));
    EXPECT_EQ(combined.findings, QStringLiteral("肝脏[大小正常|增大]，回声[均匀|不均匀]。\r\n"));
    EXPECT_EQ(combined.conclusion, QStringLiteral("肝脏未见明显异常。\r\n"));
    // With only organs that have no template, the combined findings stay empty.
    EXPECT_TRUE(combineNormalTemplates(*connection, {QStringLiteral("胆囊")}).findings.isEmpty());
}

TEST_P(PartsDatabaseTest, ItemsAreBoundMovedAndTheirPlaceholdersDropped)
{
    // A1 starts bound to cs-2, while 999999 and A2 start free; every row is in group G1 with fee
    // 15.5 and marked paid.
    const std::pair<const char*, const char*> rows[] = {{"A1", "cs-2"}, {"999999", ""}, {"A2", ""}};
    for (const auto& [id, bound] : rows)
        Statement(*connection,
            QStringLiteral("insert into Inteface_item (Studyid, itemid, itemname, itemfree, accnu, hbSQDid, FeeTag) "
                           "values ('S1', :id, :name, :fee, :bound, 'G1', :paid)"))
            .bind(QStringLiteral(":id"), QString::fromUtf8(id))
            .bind(QStringLiteral(":name"), QStringLiteral("项目") + QString::fromUtf8(id))
            .bind(QStringLiteral(":fee"), QStringLiteral("15.5"))
            .bind(QStringLiteral(":bound"), QString::fromUtf8(bound))
            .bind(QStringLiteral(":paid"), true)
            .exec();

    // load reads every item of group G1, including the free ones.
    const HisItemStore store(*connection);
    QList<HisItem> items = store.load(QStringLiteral("G1"));
    ASSERT_EQ(items.size(), 3);
    // Items are looked up by id because the test does not rely on the order load returns.
    const HisItem first = *std::find_if(
        items.begin(), items.end(), [](const HisItem& item) { return item.itemId == QLatin1String("A1"); });
    EXPECT_EQ(first.fee.toString(), QStringLiteral("15.5"));
    EXPECT_TRUE(first.feePaid);
    const OtherExamination other{first.boundNumber, QStringLiteral("李四"), QStringLiteral("超声二室")};
    // The choice is only put to the user when the other examination exists; with no such record,
    // checking is allowed.
    EXPECT_EQ(decideCheck(first, QStringLiteral("cs-1"), other), CheckDecision::AskRebind);
    EXPECT_EQ(decideCheck(first, QStringLiteral("cs-1"), std::nullopt), CheckDecision::Allow);

    // Another station binds A2 while this list still shows it free: neither
    // the single binding nor the stored bindings take it over.
    Statement(*connection, QStringLiteral("update Inteface_item set accnu = :other where itemid = :item"))
        .bind(QStringLiteral(":other"), QStringLiteral("cs-3"))
        .bind(QStringLiteral(":item"), QStringLiteral("A2"))
        .exec();
    // This copy comes from the load before the update, so it still shows A2 as free.
    const HisItem staleFree = *std::find_if(
        items.begin(), items.end(), [](const HisItem& item) { return item.itemId == QLatin1String("A2"); });
    // The bind is refused because the table no longer holds A2 as free.
    EXPECT_FALSE(store.bind(staleFree, QStringLiteral("G1"), QStringLiteral("cs-1")));
    QList<HisItem> stale = items;
    for (HisItem& item : stale)
        item.checked = item.itemId == QLatin1String("A2");
    // storeBindings throws on the stale A2 and leaves the caller's list the same size.
    EXPECT_THROW(store.storeBindings(stale, QStringLiteral("cs-1")), Error);
    EXPECT_EQ(stale.size(), 3);
    // Nothing was written: A1 keeps cs-2, A2 keeps the other station's cs-3, and 999999 stays
    // unbound.
    for (const HisItem& item : store.load(QStringLiteral("G1")))
        EXPECT_EQ(item.boundNumber, item.itemId == QLatin1String("A1") ? QStringLiteral("cs-2")
                                    : item.itemId == QLatin1String("A2") ? QStringLiteral("cs-3") : QString())
            << qPrintable(item.itemId);
    // A2 is freed again so that the rest of the test starts from known bindings.
    Statement(*connection, QStringLiteral("update Inteface_item set accnu = :free where itemid = :item"))
        .bind(QStringLiteral(":free"), QString())
        .bind(QStringLiteral(":item"), QStringLiteral("A2"))
        .exec();

    // Here the table still holds A1 as cs-2, just as the loaded copy shows, and bind moves it to
    // cs-1.
    EXPECT_TRUE(store.bind(first, QStringLiteral("G1"), QStringLiteral("cs-1")));
    items = store.load(QStringLiteral("G1"));
    // Without auto-select, only items already bound to cs-1 are checked.
    checkBoundItems(items, QStringLiteral("cs-1"), false);
    for (HisItem& item : items)
        item.checked = item.itemId != QLatin1String("999999");
    // Every item except 999999 is checked before the bindings are stored.
    store.storeBindings(items, QStringLiteral("cs-1"));
    items = store.load(QStringLiteral("G1"));
    QStringList bound;
    for (const HisItem& item : items)
        bound << item.itemId + QLatin1Char('=') + item.boundNumber;
    // After storing, load no longer returns row 999999, and both checked items carry cs-1.
    EXPECT_EQ(bound, (QStringList {QStringLiteral("A1=cs-1"), QStringLiteral("A2=cs-1")}));
}

TEST_P(PartsDatabaseTest, ItemsWithFeeLinesBecomeOrgansByTheirCode)
{
    const OrganTable organs(*connection);
    // The existing organ has code US001, so the copy must update this row rather than add a new
    // one.
    const int liver
        = organs.insert(organ(QStringLiteral("肝脏"), 30, QStringLiteral("US001"), 1, QStringLiteral("腹部")));
    // Each item has a code, a name and a possible invoice number; US005 has none.
    const char* items[][3] = {{"US001", "肝胆彩超", "F1"}, {"US005", "甲状腺彩超", ""}, {"US007", "乳腺彩超", "F7"}};
    for (const auto& [id, name, invoice] : items)
        Statement(*connection,
            QStringLiteral(
                "insert into Inteface_item (Studyid, itemid, itemname, fph) values ('S1', :id, :name, :fph)"))
            .bind(QStringLiteral(":id"), QString::fromUtf8(id))
            .bind(QStringLiteral(":name"), QString::fromUtf8(name))
            .bind(QStringLiteral(":fph"), QString::fromUtf8(invoice))
            .exec();
    // US001 costs 0.1 + 0.2 + 100 exactly; F7 is an invoice number; X9 has no item and is left out.
    const char* lines[][2]
        = {{"US001", "0.1"}, {"US001", "0.2"}, {"US001", "100"}, {"US005", "45.55"}, {"F7", "12"}, {"X9", "10"}};
    for (const auto& [id, money] : lines)
        Statement(*connection,
            QStringLiteral("insert into Interface_Free (studyid, itemid, freeitemid, freeitemname, freemoney) "
                           "values ('S1', :id, 'f', '检查费', :money)"))
            .bind(QStringLiteral(":id"), QString::fromUtf8(id))
            .bind(QStringLiteral(":money"), QString::fromUtf8(money))
            .exec();

    // A default login lacks B_EnableEditMod, so the copy is refused and the organ table keeps its
    // one row.
    TLoginQX user;
    EXPECT_EQ(copyHisItemsToOrgans(*connection, *connection, user), OrganSyncOutcome::Refused);
    EXPECT_EQ(organSyncMessage(OrganSyncOutcome::Refused), QStringLiteral("没有修改模板的权限"));
    EXPECT_EQ(organs.organs().size(), 1);

    user.B_EnableEditMod = true;
    EXPECT_EQ(copyHisItemsToOrgans(*connection, *connection, user), OrganSyncOutcome::Synced);
    EXPECT_EQ(organSyncMessage(OrganSyncOutcome::Synced), QStringLiteral("同步成功"));
    QStringList rows;
    for (const Organ& row : organs.organs())
        rows << QStringLiteral("%1 %2 %3").arg(row.code, row.name, row.fee.toString());
    rows.sort();
    // Fees are summed as exact decimals from the fee lines; US007 has no line under its own code,
    // and its 12 comes from the line keyed by its invoice number F7.
    EXPECT_EQ(rows,
        (QStringList {QStringLiteral("US001 肝胆彩超 100.3"), QStringLiteral("US005 甲状腺彩超 45.55"),
            QStringLiteral("US007 乳腺彩超 12")}));
    // The liver row keeps its key, with name and fee replaced from the item that has its code.
    EXPECT_EQ(organs.zidsOf({QStringLiteral("肝胆彩超")}), QList<int> {liver});

    // A second copy finds every code and adds nothing.
    copyHisItemsToOrgans(*connection, *connection, user);
    // A second copy finds every code already present, so the table still holds three organs.
    EXPECT_EQ(organs.organs().size(), 3);
}

TEST_P(PartsDatabaseTest, TheClassMethodRouteAndItemNameAreKeptPerExamination)
{
    const ExaminationClassRecord record(*connection);
    // An examination with no stored row loads a default-constructed choice.
    EXPECT_EQ(record.load(QStringLiteral("cs-1")), ExaminationChoice());
    const ExaminationChoice abdomen {
        QStringLiteral("彩色超声"), QStringLiteral("彩色多谱勒"), QStringLiteral("经体表"), QStringLiteral("腹部常规")};
    const ExaminationChoice gynaecology {
        QStringLiteral("妇科超声"), QStringLiteral("二维"), QStringLiteral("经阴道"), QStringLiteral("子宫附件")};
    record.store(QStringLiteral("cs-1"), abdomen, QStringLiteral("肝脏|胆囊"));
    record.store(QStringLiteral("cs-2"), abdomen, QStringLiteral("脾脏"));
    // Storing again for cs-1 replaces the earlier choice and parts, while the separate cs-2 row
    // stays untouched.
    record.store(QStringLiteral("cs-1"), gynaecology, QStringLiteral("子宫|附件"));
    EXPECT_EQ(record.load(QStringLiteral("cs-1")), gynaecology);
    EXPECT_EQ(record.load(QStringLiteral("cs-2")), abdomen);

    // Only one JcResult row exists for cs-1, and jcBuWei holds the parts text from the last store.
    Statement rows(*connection, QStringLiteral("select count(*), max(jcBuWei) from JcResult where csid = 'cs-1'"));
    rows.exec();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 1);
    EXPECT_EQ(rows.value(1).toString(), QStringLiteral("子宫|附件"));
}

TEST_P(PartsDatabaseTest, TheSeedFileGivesOrgansCombinationsListsAndMarkedTemplates)
{
    const schema::Schema& all = schema::programSchema();
    // A separate scratch database is used because the fixture's database already has every
    // template table, so none would count as new.
    auto fresh = std::make_unique<ScratchDatabase>(GetParam());
    const auto seeded = fresh->connect(QStringLiteral("seeded"));
    // Missing tables are recorded before createMissing runs, because only tables in this list are
    // filled from the seed file.
    const QStringList newTables = schema::checkSchema(*seeded, all, schema::Database::Template).missingTables;
    schema::createMissing(
        *seeded, all, schema::Database::Template, schema::checkSchema(*seeded, all, schema::Database::Template));
    schema::seedNewTables(*seeded, all, schema::Database::Template, newTables, kSeedFile);

    const OrganTable organs(*seeded);
    // The seed gives at least ten organs, and the liver and gallbladder fees add up to 50.
    EXPECT_GE(organs.organs().size(), 10);
    EXPECT_EQ(organs.fee(QStringLiteral("肝脏")) + organs.fee(QStringLiteral("胆囊")), Money::fromYuan(50));
    const std::optional<Combination> abdomen = Combinations(*seeded).find(QStringLiteral("腹部常规"));
    ASSERT_TRUE(abdomen);
    // All four part keys of the seeded combination resolve to organ names.
    EXPECT_EQ(organs.namesOf(abdomen->partZids).size(), 4);
    EXPECT_TRUE(ExaminationListProcedures::forConnection(*seeded)
                    ->selectAll(ExaminationList::Class)
                    .contains(QStringLiteral("彩色超声")));

    const TemplateTexts normal = combineNormalTemplates(*seeded, {QStringLiteral("肝脏"), QStringLiteral("胆囊")});
    QTextDocument findings;
    findings.setPlainText(normal.findings);
    ChoiceOptions options;
    // The seeded normal texts contain choice marks; prepareChoiceMarks returns them and removes
    // the bracket syntax from the document.
    EXPECT_FALSE(prepareChoiceMarks(findings, options).isEmpty());
    EXPECT_FALSE(findings.toPlainText().contains(QLatin1Char('[')));

    // Numbering goes on after the seeded keys.
    EXPECT_GT(organs.insert(organ(QStringLiteral("输尿管"), 20, QString(), 20, QString())), organs.organs().size() - 1);
    // Template keys also continue past the seeded ones.
    EXPECT_GT(TemplateLibrary(*seeded).add(0, QStringLiteral("新模板"), {}), 20);
}

TEST_P(PartsDatabaseTest, ASeedFileThatNamesAnUnknownColumnAddsNothing)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bad.json"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The second table names a column that is not in the schema, and that name holds SQL text.
    out.write(R"({"tables": [{"table": "组合", "rows": [{"组合": "甲"}]},
                             {"table": "脏器列表1", "rows": [{"脏器": "肝脏", "zid; drop table 组合": 1}]}]})");
    out.close();
    const schema::Schema& all = schema::programSchema();
    // Seeding stops with an Error on the unknown column.
    EXPECT_THROW(schema::seedNewTables(*connection, all, schema::Database::Template,
                     {QStringLiteral("组合"), QStringLiteral("脏器列表1")}, file),
        Error);
    // The row for the first, valid table was not kept either, so the failed seeding adds nothing.
    EXPECT_TRUE(Combinations(*connection).names().isEmpty());
}

// The engine name becomes the test-name suffix, so a failure shows which engine it ran on.
INSTANTIATE_TEST_SUITE_P(Engines, PartsDatabaseTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

// A new station's embedded template database is filled from the station's
// seed file when the data module first opens it.
TEST(NewStationTest, StartsWithTheSeededTemplateLibrary)
{
    QTemporaryDir station;
    // Lays out a station folder in the temporary directory from the source data directory, so the
    // config and databases exist before the data module opens them.
    ensureStationFolder(station.path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
    TSystemParams params(station.filePath(QStringLiteral("config.xml")));
    const PathMap paths(station.path());
    // Constructing the data module opens the station's databases; modconnect must be non-null
    // before it is used below.
    Tdm dm(params, paths, programDirectory(station.path()));
    ASSERT_NE(dm.modconnect(), nullptr);
    const OrganTable organs(*dm.modconnect());
    // The thyroid has a normal template, and the library has root entries, only because the seed
    // file was applied on the first open.
    EXPECT_NE(organs.normalTemplate(QStringLiteral("甲状腺")), -1);
    EXPECT_FALSE(TemplateLibrary(*dm.modconnect()).roots().isEmpty());
}

}  // namespace
}  // namespace rezori
