/*
 * Drives three registration screens through their public methods and checks what a user would see.
 * The patient input window must count its warnings down, apply nothing until the count is spent,
 * and start over after being closed and reopened. The today list must paint each name cell's
 * background and its capture and report icons from the patient's two status columns. The
 * registration list must open, not modal, on the id a calling system passes in. The last two tests
 * insert rows through a test::MainWindowStation before any window reads them, and
 * test::messagesDuring returns the message texts shown while a lambda runs.
 */
#include "MainWindowStation.h"
#include "MessageBoxes.h"

#include "core/database/Statement.h"
#include "record/PatientTable.h"
#include "registration/RegistrationTable.h"
#include "registration/TodayList.h"
#include "registration/TodayListCells.h"
#include "ui/registration/PatientInputWindow.h"
#include "ui/registration/RegistrationListWindow.h"
#include "ui/registration/TodayListPage.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace rezori {

class RegistrationWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Three warnings counting down, then the copy; closing and reopening
    // starts at four again.
    void patientInputCountsDownAgainAfterReopening()
    {
        // Collects every input the window hands to its callback; staying empty through all the
        // warnings is what proves the countdown holds back the copy.
        QList<PatientInput> applied;
        PatientInputWindow window([&applied](const PatientInput& input) { applied << input; });
        window.show();
        // The field is found by object name, so renaming the widget breaks this test.
        window.findChild<QLineEdit*>(QStringLiteral("Edt_Name"))->setText(QStringLiteral("王五"));
        // Only two presses in the first round, so the count reads 2 and then 1 and never reaches 0
        // before the window is closed.
        const QStringList first = test::messagesDuring([&] {
            window.confirm();
            window.confirm();
        });
        QCOMPARE(first.size(), 2);
        QVERIFY(first[0].contains(QStringLiteral("剩余提示次数:2")));
        QVERIFY(first[1].contains(QStringLiteral("剩余提示次数:1")));
        // Closing mid-countdown; the checks after show() prove the count and the name field are
        // both reset rather than carried over.
        window.reject();

        window.show();
        QVERIFY(window.findChild<QLineEdit*>(QStringLiteral("Edt_Name"))->text().isEmpty());
        window.findChild<QLineEdit*>(QStringLiteral("Edt_Name"))->setText(QStringLiteral("李四"));
        // Three presses now give 2, 1 and 0, so the count started from the top again instead of
        // going on from 1.
        const QStringList second = test::messagesDuring([&] {
            for (int press = 0; press < 3; ++press)
                window.confirm();
        });
        QCOMPARE(second.size(), 3);
        QVERIFY(second[0].contains(QStringLiteral("剩余提示次数:2")));
        QVERIFY(second[2].contains(QStringLiteral("剩余提示次数:0")));
        QVERIFY(applied.isEmpty());
        // The press after the count reached 0 applies the input exactly once and hides the window.
        window.confirm();
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.first().name, QStringLiteral("李四"));
        QVERIFY(!window.isVisible());
    }

    // The name cell's colour and the two icons for each (capture, report) pair.
    void todayListDrawsTheNameCellByTheRoomsTargets()
    {
        // The station supplies the database connection, the parameters and the program folder that
        // the list and its icons are read from.
        test::MainWindowStation station;
        const PatientTable table(*station.connection);
        const QDateTime now = QDateTime::currentDateTime();
        // All four combinations of the two status flags, one patient each, so every colour and
        // icon case is drawn once.
        const std::pair<int, int> pairs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (const auto& [capture, report] : pairs) {
            NewExaminationRow row;
            // The pair is written into csid, e.g. capture 1 and report 0 give N10, which keeps the
            // four rows distinct.
            row.csid = QStringLiteral("N%1%2").arg(capture).arg(report);
            row.name = QStringLiteral("病人");
            row.workRoomName = QStringLiteral("B超1");
            row.examinationDate = now;
            const int id = table.insert(row);
            // The room name matches the room the TodayList is built for below.
            table.markLastEdit(id, QStringLiteral("B超1"), now);
            // The status columns are set by a direct update; their spelling must match the names
            // read back from each record in the loop below.
            Statement(*station.connection,
                QStringLiteral("update patient set capReportstatus = :c, WeriteReportStatus = :r where id = :id"))
                .bind(QStringLiteral(":c"), capture)
                .bind(QStringLiteral(":r"), report)
                .bind(QStringLiteral(":id"), id)
                .exec();
        }
        // A null pixmap would make every pixel comparison below meaningless, so the load is
        // checked first.
        const TodayListIcons icons = TodayListIcons::load(station.programFolder());
        QVERIFY(!icons.capture.isNull() && !icons.noReport.isNull());
        TodayListPage page(icons);
        page.attach(std::make_unique<TodayList>(*station.connection, station.params, QStringLiteral("B超1")));
        page.resize(900, 400);
        page.show();
        page.open();
        QCOMPARE(page.rows().size(), 4);
        // With no selection and no current index, no highlight is painted over the cells, so the
        // grab shows each name cell's own background.
        page.grid()->clearSelection();
        page.grid()->setCurrentIndex({});
        // A fixed width gives both icons room inside the cell, so the x positions computed below
        // fall within it.
        page.grid()->setColumnWidth(page.nameColumn(), 160);
        // One snapshot of the viewport serves every row's checks.
        const QImage picture = page.grid()->viewport()->grab().toImage();

        for (int row = 0; row < 4; ++row) {
            // The view's row order need not match rows(); column 0's UserRole data is the index
            // into rows(), so the expected colours come from the record actually drawn in that
            // row.
            const QSqlRecord& record = page.rows()[page.grid()->model()->index(row, 0).data(Qt::UserRole).toInt()];
            const int capture = record.value(QStringLiteral("capReportstatus")).toInt();
            const int report = record.value(QStringLiteral("WeriteReportStatus")).toInt();
            const QRect cell = page.grid()->visualRect(page.grid()->model()->index(row, page.nameColumn()));
            // One pixel just inside the cell's left edge, at mid height, has to show the
            // background that nameCellColours gives for the pair.
            QCOMPARE(
                picture.pixelColor(cell.left() + 1, cell.center().y()), nameCellColours(capture, report)->background);
            const QPixmap& captureIcon = capture == 1 ? icons.capture : icons.noCapture;
            const QPixmap& reportIcon = report == 1 ? icons.report : icons.noReport;
            // The capture icon is expected flush with the cell's right edge, 1 pixel in.
            const int captureX = cell.right() - icons.noCapture.width() - 1;
            // The report icon sits to the left of the capture icon's slot; both branches subtract
            // the no-report width and one capture icon width, taking the no-capture width when
            // report is 1 and the capture width otherwise.
            const int reportX = report == 1 ? cell.right() - icons.noReport.width() - icons.noCapture.width() - 1
                                            : cell.right() - icons.noReport.width() - icons.capture.width() - 1;
            // Both probes use the capture icon's centre offset and start 1 pixel below the cell's
            // top, comparing a pixel of the drawn icon with the same pixel of the source pixmap.
            const QPoint inIcon(captureIcon.width() / 2, captureIcon.height() / 2);
            QCOMPARE(picture.pixelColor(captureX + inIcon.x(), cell.top() + 1 + inIcon.y()),
                captureIcon.toImage().pixelColor(inIcon));
            QCOMPARE(picture.pixelColor(reportX + inIcon.x(), cell.top() + 1 + inIcon.y()),
                reportIcon.toImage().pixelColor(inIcon));
        }
    }

    // The calling system's message shows the list, not modal, on that registration.
    void callingSystemMessageOpensTheListOnTheRegistration()
    {
        test::MainWindowStation station;
        // Three registrations for the current day, so the final unchanged search has exactly three
        // to list.
        const RegistrationTable registrations(*station.connection);
        QList<qint64> ids;
        for (const char* name : {"张三", "李四", "王五"})
            ids << registrations.add({{QStringLiteral("brxm"), QString::fromUtf8(name)}}, QDateTime::currentDateTime());
        // The predicate accepts every record, so no row is filtered out by it.
        RegistrationListWindow window(*station.connection, station.paths, [](const QSqlRecord&) { return true; });
        // The id is passed as text, the same form in which the window receives it from the calling
        // system.
        window.showRegistration(QString::number(ids[1]));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isModal());
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edt_ID"))->text(), QString::number(ids[1]));
        // Opening on an id shows that single registration, not the whole day.
        QCOMPARE(window.rows().size(), 1);
        QCOMPARE(window.rows().first().value(QStringLiteral("brxm")).toString(), QStringLiteral("李四"));

        // An id that is no number is refused with a message and changes nothing.
        const QStringList told = test::messagesDuring([&] { window.showRegistration(QStringLiteral("1 or 1=1")); });
        QCOMPARE(told.size(), 1);
        // The refused id leaves the one registration shown before in place.
        QCOMPARE(window.rows().size(), 1);

        // An unchanged search lists the day's registrations of both sexes.
        window.search();
        // All three registrations added above come back.
        QCOMPARE(window.rows().size(), 3);
    }
};

}  // namespace rezori

using rezori::RegistrationWindowsTest;
// QTEST_MAIN supplies main() and runs each private slot as a test; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(RegistrationWindowsTest)
#include "RegistrationWindowsTest.moc"
