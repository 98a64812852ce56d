/*
 * Tests the queue window over a station prepared by QueueStation. Its constructor writes two
 * priorities, one queue, a public room and the room "B超1", and stores the queue name in the
 * params. add inserts waiting entries of that queue in the public room. open builds the work list
 * for "B超1", then the caller that announces into a RecordedAnnouncement, then the window, each
 * built over the ones before, and the tests call it only after adding entries. Tests read the
 * grids' QStandardItemModel by header title through cell and check the announced calls, labels,
 * params and room table the window writes back.
 */
#include "MainWindowStation.h"
#include "MessageBoxes.h"
#include "workflow/RecordedAnnouncement.h"

#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueRoomTable.h"
#include "registration/queue/QueueTable.h"
#include "ui/registration/queue/QueueWindow.h"
#include "workflow/queue/PatientCalling.h"
#include "workflow/queue/QueueWorkList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace rezori {

namespace {

using test::RecordedAnnouncement;

// The queue window over a station in room "B超1" of the queue "超声".
struct QueueStation {
    // Builds the queue and rooms in the test station's database; the ids kept in members are what
    // add and the tests use.
    QueueStation()
    {
        const Connection& c = *station.connection;
        const QueuePriorityTable priorities(c);
        // Normal is added with 0 and emergency with 9; the queue takes normal as its default
        // priority.
        const int normal = priorities.add(QStringLiteral("普通"), 0);
        emergency = priorities.add(QStringLiteral("急诊"), 9);
        queue = QueueTable(c).add(QStringLiteral("超声"), normal);
        publicRoom = QueueRoomTable(c).addRoom(QStringLiteral("公共诊室"), queue);
        // The station's own room, the one open later passes to the work list.
        QueueRoomTable(c).addRoom(QStringLiteral("B超1"), queue, QStringLiteral("B超1"));
        station.params.WriteString(QStringLiteral("/config/QueueFrom"), QStringLiteral("tmpLastDuiLie"), QStringLiteral("超声"));
    }

    // The caller's values come first, then name, number, queue and public room are appended; for
    // example add("王一","A001",{items}) inserts five values. Returns the new entry's id.
    int add(const QString& name, const QString& number, QList<std::pair<QString, QVariant>> values = {})
    {
        values << std::pair<QString, QVariant> {QStringLiteral("patientname"), name}
               << std::pair<QString, QVariant> {QStringLiteral("PaiDuiHao"), number}
               << std::pair<QString, QVariant> {QStringLiteral("dlid"), queue}
               << std::pair<QString, QVariant> {QStringLiteral("roomid"), publicRoom};
        return QueueEntryTable(*station.connection).insertWaiting(values);
    }

    // Order matters: calling needs the lists and the recorder, and the window needs both.
    void open()
    {
        lists = std::make_unique<QueueWorkList>(*station.connection, station.params, QStringLiteral("B超1"));
        calling = std::make_unique<PatientCalling>(*lists, announced, station.params);
        window = std::make_unique<QueueWindow>(
            QueueWindow::Station {*lists, *calling, *station.connection, station.params, [] { return false; }});
        window->open();
    }

    // Finds a grid by object name; null when no such grid exists.
    QTableView* grid(const char* name) const { return window->findChild<QTableView*>(QString::fromLatin1(name)); }

    test::MainWindowStation station;
    int emergency = 0;
    int queue = 0;
    int publicRoom = 0;
    // Collects what the caller announces so tests can compare the exact call strings.
    RecordedAnnouncement announced;
    std::unique_ptr<QueueWorkList> lists;
    std::unique_ptr<PatientCalling> calling;
    std::unique_ptr<QueueWindow> window;
};

// Looks the column up by header text, so the tests do not depend on column order.
QString cell(QTableView* view, int row, const QString& title)
{
    auto* model = static_cast<QStandardItemModel*>(view->model());
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->horizontalHeaderItem(c)->text() == title)
            return model->item(row, c)->text();
    }
    // A missing column yields a marker string, so QCOMPARE fails with a readable value.
    return QStringLiteral("<no column %1>").arg(title);
}

}  // namespace

class QueueWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The lists, their counts and colours; an emergency opens the lower pane
    // and brings its tab forward; "顺呼" calls it and the row turns red.
    void listsShowEntriesAndSequentialCallMarksTheCalledRow()
    {
        QueueStation queue;
        queue.add(QStringLiteral("王一"), QStringLiteral("A001"), {{QStringLiteral("items"), QStringLiteral("肝|胆")}});
        const int urgent = queue.add(
            QStringLiteral("李急"), QStringLiteral("A002"), {{QStringLiteral("yxid"), queue.emergency}});
        queue.open();

        QTableView* normal = queue.grid("Grid_Normal");
        QCOMPARE(normal->model()->rowCount(), 1);
        QCOMPARE(cell(normal, 0, QStringLiteral("病人姓名")), QStringLiteral("王一"));
        QCOMPARE(cell(normal, 0, QStringLiteral("呼叫状态")), QStringLiteral("等待呼叫"));
        // Column 0 holds zdlid and is hidden from the user.
        QVERIFY(normal->isColumnHidden(0));  // zdlid
        auto* model = static_cast<QStandardItemModel*>(normal->model());
        QCOMPARE(model->item(0, 1)->background().color(), QColor(0xE4, 0xE7, 0xFC));
        // One normal and one emergency entry give a count of 1 on each label.
        QCOMPARE(queue.window->findChild<QLabel*>(QStringLiteral("Lbl_Count0"))->text(), QStringLiteral("1"));
        QCOMPARE(queue.window->findChild<QLabel*>(QStringLiteral("Lbl_Count1"))->text(), QStringLiteral("1"));
        // The emergency brings tab 1 forward on opening.
        QCOMPARE(queue.window->findChild<QTabWidget*>(QStringLiteral("Tabs_Lists"))->currentIndex(), 1);
        QCOMPARE(queue.grid("Grid_EmergencyPane")->model()->rowCount(), 1);

        // Sequential call picks the emergency entry first although the normal entry was added
        // before it.
        queue.window->findChild<QAction*>(QStringLiteral("Act_CallNext"))->trigger();
        // The call string carries the entry id returned by add, its number, name and the station's
        // room.
        QCOMPARE(queue.announced.callingSystem,
            QStringList {QStringLiteral("ZDHJ^ZDID:%1^PDHM:A002^NAME:李急^ZSNM:B超1").arg(urgent)});
        QTableView* emergency = queue.grid("Grid_Emergency");
        QCOMPARE(cell(emergency, 0, QStringLiteral("呼叫状态")), QStringLiteral("正在呼叫"));
        QCOMPARE(static_cast<QStandardItemModel*>(emergency->model())->item(0, 1)->background().color(), QColor(Qt::red));
        QVERIFY(queue.window->findChild<QLabel*>(QStringLiteral("Lbl_LastCall"))->text().contains(QStringLiteral("李急")));
        QCOMPARE(queue.window->selectedEntry(), urgent);
    }

    // A title clicked in one waiting list sorts the others the same way.
    void waitingListsShareTheirSortState()
    {
        QueueStation queue;
        queue.add(QStringLiteral("甲"), QStringLiteral("A001"));
        queue.add(QStringLiteral("乙"), QStringLiteral("A002"));
        queue.add(QStringLiteral("丙急"), QStringLiteral("J001"), {{QStringLiteral("yxid"), queue.emergency}});
        queue.add(QStringLiteral("丁急"), QStringLiteral("J002"), {{QStringLiteral("yxid"), queue.emergency}});
        queue.open();
        QTableView* normal = queue.grid("Grid_Normal");
        QTableView* emergency = queue.grid("Grid_Emergency");
        // Finds a column by header data before any sort, while titles are still plain.
        auto column = [&](const QString& title) {
            for (int c = 0; c < normal->model()->columnCount(); ++c) {
                if (normal->model()->headerData(c, Qt::Horizontal).toString() == title)
                    return c;
            }
            return -1;
        };
        const int number = column(QStringLiteral("排队号"));
        // The first click sorts ascending and the second descending.
        emit normal->horizontalHeader()->sectionClicked(number);
        emit normal->horizontalHeader()->sectionClicked(number);  // descending
        // A sorted header gains an arrow, so the title is looked up as "排队号↓".
        QCOMPARE(cell(normal, 0, QStringLiteral("排队号↓")), QStringLiteral("A002"));
        // The emergency list comes out sorted the same way although its header was never clicked.
        QCOMPARE(cell(emergency, 0, QStringLiteral("排队号↓")), QStringLiteral("J002"));
    }

    // "不限" shows in the chooser and is kept; "置\"忙\"" marks the room.
    void anyQueueAndRoomStatusAreKept()
    {
        QueueStation queue;
        queue.open();
        auto* any = queue.window->findChild<QCheckBox*>(QStringLiteral("Chk_AnyQueue"));
        // Checking the box shows "不限" in the chooser and writes the flag to the params at once.
        any->setChecked(true);
        QCOMPARE(queue.window->findChild<QComboBox*>(QStringLiteral("Cbx_Queue"))->currentText(), QStringLiteral("不限"));
        QVERIFY(queue.station.params.ReadBool(
            QStringLiteral("/config/叫号系统"), QStringLiteral("B_HuJiao_DuiLieNotLimit"), false));

        QAction* busy = queue.window->findChild<QAction*>(QStringLiteral("Act_Busy"));
        const QStringList said = test::messagesDuring([&] { busy->trigger(); });
        // Exactly one confirmation message is expected.
        QCOMPARE(said, QStringList {QStringLiteral("更改装态为: 忙碌 成功!")});
        QVERIFY(busy->isChecked());
        // Busy and idle exclude each other: checking one unchecks the other.
        QVERIFY(!queue.window->findChild<QAction*>(QStringLiteral("Act_Idle"))->isChecked());
        // The status is written to the room table under the station's room name.
        QCOMPARE(QueueRoomTable(*queue.station.connection).status(QStringLiteral("B超1")), QStringLiteral("忙碌"));
    }

    // The lock after a call disables the three call commands until it ends.
    void callButtonsLockAfterACall()
    {
        QueueStation queue;
        queue.add(QStringLiteral("王一"), QStringLiteral("A001"));
        // Both lock settings are written before open so the window is built with them.
        queue.station.params.WriteString(QStringLiteral("/config/叫号系统"), QStringLiteral("B_Lock_AfterHJ"), QStringLiteral("True"));
        queue.station.params.WriteString(QStringLiteral("/config/叫号系统"), QStringLiteral("lockTime"), QStringLiteral("1"));
        queue.open();
        QAction* next = queue.window->findChild<QAction*>(QStringLiteral("Act_CallNext"));
        next->trigger();
        // Right after a call both next and repeat are disabled.
        QVERIFY(!next->isEnabled());
        QVERIFY(!queue.window->findChild<QAction*>(QStringLiteral("Act_Repeat"))->isEnabled());
        // The 3000 ms poll leaves room for the lock to end and the command to come back.
        QTRY_VERIFY_WITH_TIMEOUT(next->isEnabled(), 3000);
    }
};

}  // namespace rezori

using rezori::QueueWindowTest;
// Runs the queue window tests under a QApplication.
QTEST_MAIN(QueueWindowTest)
#include "QueueWindowTest.moc"
