/*
 * Tests the HIS item list against a scratch SQLite main database. init builds the schema and
 * inserts patient rows for cs-1 and cs-2, while cs-9 has no row and stands for a deleted
 * examination. Each test inserts Inteface_item rows, builds and loads the list for request G1 and
 * examination cs-1, and then checks the tree's checks and colours, the fieldsChanged signal and
 * the accnu bindings read back from the table. Cleanup drops the list before the objects it was
 * built on.
 */
#include "MessageBoxes.h"

#include "core/config/ConfigKey.h"
#include "core/config/SystemParams.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "report/parts/PartKeys.h"
#include "ui/report/parts/HisItemList.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace rezori;

// Registered so that a QSignalSpy argument can be turned back into ItemFields with
// value<ItemFields>().
Q_DECLARE_METATYPE(rezori::ItemFields)

namespace {

// Every item row is filed under this request, and load is called with it.
const QString kRequest = QStringLiteral("G1");
// The examination the list is opened for; items whose accnu equals it count as bound here.
const QString kNumber = QStringLiteral("cs-1");

}  // namespace

// The item list over a main database on SQLite: the examination cs-1 is
// open, cs-2 exists in room 超声二室, cs-9 was deleted.
class HisItemListTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so every test starts with an empty scratch database and a config file
    // holding only the root element.
    void init()
    {
        database = std::make_unique<test::ScratchDatabase>(DatabaseEngine::Sqlite);
        connection = database->connect(QStringLiteral("main"));
        const schema::Schema& all = schema::programSchema();
        schema::createMissing(
            *connection, all, schema::Database::Main, schema::checkSchema(*connection, all, schema::Database::Main));
        // Only cs-1 and cs-2 get patient rows, both in room 超声二室. That room is the one the move
        // question names.
        for (const char* number : {"cs-1", "cs-2"})
            Statement(*connection, QStringLiteral("insert into patient (csid, name, WorkRoomName) values (:c, :n, :r)"))
                .bind(QStringLiteral(":c"), QString::fromUtf8(number))
                .bind(QStringLiteral(":n"), QStringLiteral("李四"))
                .bind(QStringLiteral(":r"), QStringLiteral("超声二室"))
                .exec();
        // folder lives as long as the test object, so init rewrites this same file for each test,
        // and WriteOnly truncates what the previous test stored.
        QFile config(folder.filePath(QStringLiteral("config.xml")));
        config.open(QIODevice::WriteOnly);
        config.write("<?xml version=\"1.0\"?>\n<config/>\n");
        config.close();
        params = std::make_unique<TSystemParams>(config.fileName());
    }

    void cleanup()
    {
        // The list was built over params and opened on the connection, and the connection comes
        // from the database, so they are released in that order.
        list.reset();
        params.reset();
        connection.reset();
        database.reset();
    }

    // A1 is bound to cs-1, A2 to the existing cs-2 and A3 to nothing. Only the item bound here
    // starts checked, and the colours are green, red and black in that order.
    void itemsBoundHereAreCheckedAndColouredByTheirBinding()
    {
        addItems({{"A1", "肝脏", "30", "cs-1"}, {"A2", "胆囊", "20.5", "cs-2"}, {"A3", "脾脏", "15", ""}});
        makeList();
        QTreeWidget* entries = tree();
        QCOMPARE(entries->topLevelItemCount(), 3);
        // Column order is name, item id, fee, study id, the paid mark from FeeTag, then the bound
        // examination number.
        QCOMPARE(columns(0),
            (QStringList {QStringLiteral("肝脏"), QStringLiteral("A1"), QStringLiteral("30"), QStringLiteral("S1"),
                QStringLiteral("是"), QStringLiteral("cs-1")}));
        QCOMPARE(entries->topLevelItem(1)->text(2), QStringLiteral("20.5"));
        const Qt::CheckState states[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked};
        const QColor colours[] = {QColor(0x00, 0x80, 0x00), QColor(Qt::red), QColor(Qt::black)};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(entries->topLevelItem(row)->checkState(0), states[row]);
            QCOMPARE(entries->topLevelItem(row)->foreground(0).color(), colours[row]);
        }
        // Only checked items make up the fields, so A1's part alone.
        QCOMPARE(list->fields().parts, QStringLiteral("肝脏"));
    }

    void checkingAnItemOfAnotherExaminationAsksToMoveIt_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("moved");
        // Each row gives the reply to the one message box and whether the item should end up bound
        // to cs-1.
        QTest::newRow("Yes moves it here") << QMessageBox::Yes << true;
        QTest::newRow("No refuses the check") << QMessageBox::No << false;
    }

    void checkingAnItemOfAnotherExaminationAsksToMoveIt()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, moved);
        addItems({{"A1", "肝脏", "30", "cs-1"}, {"A2", "胆囊", "20", "cs-2"}});
        makeList();
        QSignalSpy changed(list.get(), &HisItemList::fieldsChanged);
        // The check happens inside test::messagesDuring with answer as the reply, and exactly one
        // message must appear.
        const QStringList shown = test::messagesDuring([this] { check(1, true); }, {answer});
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().startsWith(QStringLiteral("当前项目已被另一病例记录使用\n\n【超声号】: cs-2")));
        QVERIFY(shown.first().contains(QStringLiteral("超声二室")));
        QCOMPARE(tree()->topLevelItem(1)->checkState(0), moved ? Qt::Checked : Qt::Unchecked);
        // Yes rewrites A2's accnu to cs-1 in the database; No leaves cs-2 and reverts the check.
        QCOMPARE(boundNumber(QStringLiteral("A2")), moved ? kNumber : QStringLiteral("cs-2"));
        QCOMPARE(changed.count(), moved ? 1 : 0);
        if (moved) {
            const auto fields = changed.first().first().value<ItemFields>();
            // Checked items join with '|' in row order, and the fees add up: 30 + 20 gives 50.
            QCOMPARE(fields.parts, QStringLiteral("肝脏|胆囊"));
            QCOMPARE(fields.hisItemIds, QStringLiteral("A1|A2"));
            QCOMPARE(fields.count, 2);
            QCOMPARE(fields.fee.toString(), QStringLiteral("50"));
            QCOMPARE(tree()->topLevelItem(1)->foreground(0).color(), QColor(0x00, 0x80, 0x00));
        }
    }

    void anItemOfADeletedExaminationIsTakenWithoutAskingAndUncheckingFreesIt()
    {
        // cs-9 has no patient row, so A2's binding points at a deleted examination.
        addItems({{"A1", "肝脏", "30", "cs-1"}, {"A2", "胆囊", "20", "cs-9"}});
        makeList();
        // Taking an item from a deleted examination shows no message at all.
        QCOMPARE(test::messagesDuring([this] { check(1, true); }), QStringList());
        QCOMPARE(tree()->topLevelItem(1)->checkState(0), Qt::Checked);
        QCOMPARE(list->fields().count, 2);

        QSignalSpy changed(list.get(), &HisItemList::fieldsChanged);
        check(0, false);
        QCOMPARE(boundNumber(QStringLiteral("A1")), QString());
        QCOMPARE(tree()->topLevelItem(0)->text(5), QString());
        QCOMPARE(changed.count(), 1);
        // Only one signal comes from the uncheck, and it leaves the remaining checked part 胆囊.
        QCOMPARE(changed.first().first().value<ItemFields>().parts, QStringLiteral("胆囊"));
    }

    void storingBindsTheCheckedItemsAndDropsThePlaceholder()
    {
        // 999999 is the placeholder item. A1 is checked by the test, A2 stays unchecked and
        // unbound, and A3 belongs to cs-2.
        addItems({{"999999", "待定项目", "0", ""}, {"A1", "肝脏", "30", ""}, {"A2", "胆囊", "20", ""},
            {"A3", "脾脏", "15", "cs-2"}});
        makeList();
        check(1, true);
        list->storeBindings();
        // Storing binds only the item checked here; the unchecked free item and the one bound
        // elsewhere keep their accnu.
        QCOMPARE(boundNumber(QStringLiteral("A1")), kNumber);
        QCOMPARE(boundNumber(QStringLiteral("A2")), QString());
        QCOMPARE(boundNumber(QStringLiteral("A3")), QStringLiteral("cs-2"));
        Statement placeholders(
            *connection, QStringLiteral("select count(*) from Inteface_item where itemid = '999999'"));
        placeholders.exec();
        QVERIFY(placeholders.next());
        QCOMPARE(placeholders.value(0).toInt(), 0);
        QCOMPARE(tree()->topLevelItemCount(), 3);
        QCOMPARE(list->fields().hisItemIds, QStringLiteral("A1"));
    }

    void automaticSelectionChecksEveryItemNotBoundElsewhere()
    {
        // The flag is written before the list is built, so the list's constructor sees it and
        // ticks chk_AutoSelect.
        writeBool(*params, keys::AutoSelectNotExamPart, true);
        addItems({{"A1", "肝脏", "30", ""}, {"A2", "胆囊", "20", "cs-2"}, {"A3", "脾脏", "15", ""}});
        // Built and opened by hand rather than through makeList, so that the spy is attached
        // before load runs.
        list = std::make_unique<HisItemList>(*params);
        list->open(*connection);
        QVERIFY(list->findChild<QCheckBox*>(QStringLiteral("chk_AutoSelect"))->isChecked());
        QSignalSpy changed(list.get(), &HisItemList::fieldsChanged);
        list->load(kRequest, kNumber);
        QCOMPARE(changed.count(), 1);
        // A2 is bound to cs-2 and is skipped, leaving A1 and A3 checked in a single signal.
        QCOMPARE(changed.first().first().value<ItemFields>().parts, QStringLiteral("肝脏|脾脏"));
    }

    void theSimpleHisModeLeavesTheListEmpty()
    {
        // In this mode load fills nothing, even with an item bound to this examination.
        writeBool(*params, keys::UseEasyHisPort, true);
        addItems({{"A1", "肝脏", "30", "cs-1"}});
        makeList();
        QCOMPARE(tree()->topLevelItemCount(), 0);
        QCOMPARE(list->fields().count, 0);
    }

private:
    // One Inteface_item row; an empty bound means the item is free.
    struct Row {
        const char* id;
        const char* name;
        const char* fee;
        const char* bound;
    };

    void addItems(std::initializer_list<Row> rows)
    {
        // Every row is filed under study S1 and request kRequest with FeeTag set, which the list
        // shows as 是.
        for (const Row& row : rows)
            Statement(*connection,
                QStringLiteral(
                    "insert into Inteface_item (Studyid, itemid, itemname, itemfree, accnu, hbSQDid, FeeTag) "
                    "values ('S1', :id, :name, :fee, :bound, :request, :paid)"))
                .bind(QStringLiteral(":id"), QString::fromUtf8(row.id))
                .bind(QStringLiteral(":name"), QString::fromUtf8(row.name))
                .bind(QStringLiteral(":fee"), QString::fromUtf8(row.fee))
                .bind(QStringLiteral(":bound"), QString::fromUtf8(row.bound))
                .bind(QStringLiteral(":request"), kRequest)
                .bind(QStringLiteral(":paid"), true)
                .exec();
    }

    void makeList()
    {
        list = std::make_unique<HisItemList>(*params);
        list->open(*connection);
        list->load(kRequest, kNumber);
    }

    QTreeWidget* tree() const { return list->findChild<QTreeWidget*>(QStringLiteral("lv_part")); }

    QStringList columns(int row) const
    {
        QStringList texts;
        for (int column = 0; column < tree()->columnCount(); ++column)
            texts << tree()->topLevelItem(row)->text(column);
        return texts;
    }

    // Changes column 0's check state directly; the tests rely on the list reacting to that change
    // as it does to a click.
    void check(int row, bool on) { tree()->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }

    QString boundNumber(const QString& itemId) const
    {
        Statement query(*connection, QStringLiteral("select accnu from Inteface_item where itemid = :id"));
        query.bind(QStringLiteral(":id"), itemId).exec();
        return query.next() ? query.value(0).toString() : QStringLiteral("<none>");
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    QTemporaryDir folder;
    std::unique_ptr<TSystemParams> params;
    std::unique_ptr<HisItemList> list;
};

QTEST_MAIN(HisItemListTest)
#include "HisItemListTest.moc"
