/*
 * Drives the case search window against a real archive database, checking record count and fee
 * totals, paged loading, column sorting, the refusal of an empty criterion, deletion with and
 * without the delete right, search conditions carried into the next window, and opening a case
 * into the main window's record. Each test builds an ArchiveStation, which fills the patient table
 * before it creates the ExaminationRecord, and then opens one or more windows over that one
 * record. QuietView answers the record's display calls and questions at once, so no test waits on
 * a user.
 */
#include "MainWindowStation.h"
#include "MessageBoxes.h"

#include "core/database/Statement.h"
#include "record/ExaminationRecord.h"
#include "ui/archive/CaseListModel.h"
#include "ui/archive/CaseSearchWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace rezori {

namespace {

// The main window as the record sees it, with nothing on screen.
class QuietView : public RecordView {
public:
    // Gives the record an empty report: no texts, no report images, no strip images and no files
    // marked for deletion.
    class NoContent : public ReportContent {
    public:
        ReportTexts texts() const override { return {}; }
        std::array<QImage, 6> reportSlots() const override { return {}; }
        int stripImageCount() const override { return 0; }
        QStringList filesMarkedForDeletion() const override { return {}; }
    };

    // Fields passed to showFields are kept in shown and returned by fields(), so a test can read
    // what the record last displayed.
    PatientFields fields() const override { return shown; }
    void showFields(const PatientFields& fields) override { shown = fields; }
    void showTexts(const ReportTexts&) override { }
    const ReportContent& content() const override { return content_; }
    void clearReport() override { }
    // Unsaved work is discarded and each yes-or-no request is answered false, so these prompts do
    // not hold up the record.
    LeaveChoice askLeaveUnsaved() override { return LeaveChoice::Discard; }
    void examinationChanged() override { }
    bool continueBeyondEditLimit(int) override { return false; }
    bool administratorPasswordAccepted() override { return false; }
    bool scanMissingRequestForm(const QString&, const QString&, const QString&) override { return false; }
    bool requestFormScanned() override { return false; }
    void tell(const QString&, const QString&) override { }

    PatientFields shown;

private:
    NoContent content_;
};

// A station in room "B超1" whose archive holds `count` examinations of the
// room, each with 1 yuan more fee than the one before.
struct ArchiveStation {
    // Rows get numbers A0001, A0002 and so on, zero-padded to four digits. Odd indexes are named
    // 王小明 and even ones 李四. Report times are one second apart, and each fee equals the row's
    // index.
    explicit ArchiveStation(int count)
    {
        const Connection& c = *station.connection;
        for (int i = 1; i <= count; ++i) {
            Statement(c, QStringLiteral("insert into patient (csid, name, WorkRoomName, baogaoriqi, money, imagepath) "
                                        "values (:csid, :name, :room, :date, :money, :path)"))
                .bind(QStringLiteral(":csid"), QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')))
                .bind(QStringLiteral(":name"), i % 2 ? QStringLiteral("王小明") : QStringLiteral("李四"))
                .bind(QStringLiteral(":room"), QStringLiteral("B超1"))
                .bind(QStringLiteral(":date"), c.dialect().dateTimeValue(QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(i)))
                .bind(QStringLiteral(":money"), i)
                .bind(QStringLiteral(":path"), QStringLiteral("2026\\A%1").arg(i))
                .exec();
        }
        // The record is created only after the rows exist. It is declared after station and view,
        // so it is destroyed before the view and the connection it was built from.
        record = std::make_unique<ExaminationRecord>(station.recordEnvironment(), view);
    }

    std::unique_ptr<CaseSearchWindow> open()
    {
        // Each call builds a fresh, shown window over the same record with rooms B超1 and B超2, and
        // the caller owns it.
        auto window = std::make_unique<CaseSearchWindow>(
            CaseSearchWindow::Station {*record, {QStringLiteral("B超1"), QStringLiteral("B超2")}, {}, {}, {}, {}});
        window->show();
        return window;
    }

    test::MainWindowStation station;
    QuietView view;
    std::unique_ptr<ExaminationRecord> record;
};

// Children are found by object name, and the tests reach every widget they touch through these
// names.
QAction* action(QWidget& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The found label is used without a check, so the name must exist in the window.
QString label(QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QCheckBox* tick(QWidget& window, const char* name)
{
    return window.findChild<QCheckBox*>(QString::fromLatin1(name));
}

}  // namespace

class CaseSearchWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The count and fee cover every found row; the grid reads its rows a page
    // at a time as it scrolls and sorts by a column title in the database.
    void searchCountsEveryRowAndReadsPages()
    {
        ArchiveStation archive(450);
        auto window = archive.open();
        window->search();
        QCOMPARE(label(*window, "CountLabel"), QStringLiteral("共查询到450条符合条件的记录! "));
        // The fee is 1 + 2 + … + 450 = 450 × 451 / 2 = 101475, so it covers rows that the grid has
        // not loaded yet.
        QCOMPARE(label(*window, "MoneyLabel"), QStringLiteral("共计收费: ￥101475.00 元"));
        CaseListModel& list = window->list();
        // Only the first page is read at first. fetchMore then adds pages until canFetchMore
        // reports that the whole result is in.
        QCOMPARE(list.rowCount(), CaseListModel::kPageRows);
        while (list.canFetchMore({}))
            list.fetchMore({});
        QCOMPARE(list.rowCount(), 450);

        // A title click re-reads the rows sorted on that column, so the list falls back to one
        // page. The first click sorts ascending, which puts A0001 first and an up arrow on the
        // title.
        window->grid()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(list.rowCount(), CaseListModel::kPageRows);
        QCOMPARE(list.data(list.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("A0001"));
        QVERIFY(list.headerData(0, Qt::Horizontal).toString().endsWith(QStringLiteral("↑")));
        // A second click on the same title reverses the order, so A0450 comes first.
        window->grid()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(list.data(list.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("A0450"));
    }

    void anEmptyNumberCriterionRefusesTheSearch()
    {
        ArchiveStation archive(3);
        auto window = archive.open();
        // Ticking the number criterion while its value box stays empty makes search show one
        // message and load nothing.
        tick(*window, "check_csid")->setChecked(true);
        const QStringList shown = test::messagesDuring([&] { window->search(); });
        QCOMPARE(shown, QStringList {QStringLiteral("查寻条件:[超声号]为空!")});
        QCOMPARE(window->list().rowCount(), 0);
    }

    // Deleting asks first; the list and its count follow. Without the right
    // the command is refused.
    void deleteAsksAndRefreshesTheList()
    {
        ArchiveStation archive(3);
        auto window = archive.open();
        window->search();
        window->grid()->selectRow(0);
        // Yes answers the confirmation, which names the patient of the selected row.
        const QStringList asked = test::messagesDuring([&] { window->deleteSelected(); }, {QMessageBox::Yes});
        QCOMPARE(asked, QStringList {QStringLiteral("真的要删除〖王小明〗吗!")});
        QCOMPARE(window->list().rowCount(), 2);
        QCOMPARE(label(*window, "CountLabel"), QStringLiteral("共查询到2条符合条件的记录! "));

        // The right is cleared before the second window opens. The archive now holds the 2 rows
        // left after the delete.
        archive.station.login.B_DelRecord = false;
        auto refused = archive.open();
        // Without the right, the toolbar action is disabled. Calling deleteSelected directly still
        // shows the refusal and leaves both rows.
        QVERIFY(!action(*refused, "TB_Delete")->isEnabled());
        refused->search();
        QCOMPARE(test::messagesDuring([&] { refused->deleteSelected(); }),
            QStringList {QStringLiteral("    您没有权限来执行此操作！")});
        QCOMPARE(refused->list().rowCount(), 2);
    }

    // The conditions are kept in Select.ini when the window closes and come
    // back in the next window.
    void conditionsComeBackInTheNextWindow()
    {
        ArchiveStation archive(3);
        {
            auto window = archive.open();
            tick(*window, "check_name")->setChecked(true);
            window->findChild<QLineEdit*>(QStringLiteral("check_name_value"))->setText(QStringLiteral("王"));
            // Rows 1 and 3 are named 王小明, so a name search for 王 finds 2 of the 3 rows.
            window->search();
            QCOMPARE(window->list().rowCount(), 2);
            // reject closes the window, which writes the conditions to Select.ini in the program
            // folder. The inner block then destroys the window before the next one opens.
            window->reject();
        }
        QVERIFY(QFile::exists(QDir(archive.station.programFolder()).filePath(QStringLiteral("Select.ini"))));
        auto again = archive.open();
        QVERIFY(tick(*again, "check_name")->isChecked());
        QCOMPARE(again->criteria().name.value, QStringLiteral("王"));
    }

    void openingShowsTheCaseInTheMainWindow()
    {
        ArchiveStation archive(3);
        auto window = archive.open();
        window->search();
        window->grid()->selectRow(1);
        // Opening the selected row emits caseOpened with its case number, loads that case into the
        // shared record and hides the window.
        QSignalSpy opened(window.get(), &CaseSearchWindow::caseOpened);
        QVERIFY(window->openSelected());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), QStringLiteral("A0002"));
        QCOMPARE(archive.record->examination().number, QStringLiteral("A0002"));
        QVERIFY(!window->isVisible());
    }
};

}  // namespace rezori

using rezori::CaseSearchWindowTest;
QTEST_MAIN(CaseSearchWindowTest)
#include "CaseSearchWindowTest.moc"
