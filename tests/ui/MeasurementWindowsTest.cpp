/*
 * Tests two measurement screens. The first is the measurement panel, over a scratch SQLite main
 * database whose items are added through MeasurementItemTable. The second is the measurement table
 * window, over a temporary station folder whose "测量" subfolder holds RTF tables. The panel's memo
 * is a local string reached through a reader and a writer lambda, so the test sees exactly what
 * the panel writes. Message boxes are answered through test::messagesDuring, and the window's
 * program starter is replaced by a recorder so nothing external is launched.
 */
#include "MessageBoxes.h"

#include "core/database/TestDatabases.h"
#include "report/measurement/MeasurementItemTable.h"
#include "ui/report/ReportPage.h"
#include "ui/report/measurement/MeasurementItemsPanel.h"
#include "ui/report/measurement/MeasurementTableWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

using namespace rezori;

namespace {

// Searches only the direct child frames of the document's root frame and returns the first that is
// a table, or null when there is none; a table nested inside another frame is not found.
QTextTable* firstTable(QTextEdit* editor)
{
    for (QTextFrame* frame : editor->document()->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

}  // namespace

// The right-hand tab "测量" over a main database on SQLite, and the window
// "超声测量" over a station folder with the tables a new station has.
class MeasurementWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void confirmPutsTheValuesAsOneLineIntoTheMemo()
    {
        test::ScratchDatabase database(DatabaseEngine::Sqlite);
        const std::unique_ptr<Connection> connection = database.connect(QStringLiteral("mainconnect"));
        // Creates the program's main-database tables so MeasurementItemTable has a table to write
        // into.
        test::createProgramTables(*connection, {schema::Database::Main});
        const MeasurementItemTable items(*connection);
        // add returns std::nullopt when it succeeds; the empty third argument leaves the item a
        // plain text value.
        QCOMPARE(items.add(QStringLiteral("心脏"), QStringLiteral("左室舒张末径{mm}"), QString()), std::nullopt);
        QCOMPARE(items.add(QStringLiteral("心脏"), QStringLiteral("射血分数"), QString()), std::nullopt);
        // A third argument of choices separated by ';' gives this item a combo box in its value
        // cell, starting on the first choice, as checked below.
        QCOMPARE(items.add(QStringLiteral("心脏"), QStringLiteral("室壁运动"), QStringLiteral("正常;减弱")), std::nullopt);
        // A second category, so the category box holds two entries.
        QCOMPARE(items.add(QStringLiteral("肝脏"), QStringLiteral("大小"), QString()), std::nullopt);

        QString memo = QStringLiteral("EF:55\r\n");
        // The panel is given a function rather than the connection, so it fetches the connection
        // each time it needs it.
        MeasurementItemsPanel panel([&connection]() -> const Connection* { return connection.get(); });
        // Both lambdas capture memo by reference: the panel reads the current text and writes its
        // result back into it.
        panel.setMemo({[&memo] { return memo; }, [&memo](const QString& text) { memo = text; }});
        panel.show();
        auto* categories = panel.findChild<QComboBox*>(QStringLiteral("cbx_clxm"));
        auto* values = panel.findChild<QTableWidget*>(QStringLiteral("clVE"));
        QCOMPARE(categories->count(), 2);
        categories->setCurrentIndex(categories->findText(QStringLiteral("心脏")));
        // Only the three items of "心脏" are listed, in the order they were added.
        QCOMPARE(values->rowCount(), 3);
        QCOMPARE(values->item(0, 0)->text(), QStringLiteral("左室舒张末径{mm}"));
        auto* wallMotion = qobject_cast<QComboBox*>(values->cellWidget(2, 1));
        QVERIFY(wallMotion);
        QCOMPARE(wallMotion->currentText(), QStringLiteral("正常"));

        values->item(0, 1)->setText(QStringLiteral("45"));
        values->item(1, 1)->setText(QStringLiteral("60"));
        // Showing the tab again keeps the values typed for the category.
        panel.hide();
        // The values typed before hiding must still be there when Confirm is clicked.
        panel.show();
        panel.findChild<QPushButton*>(QStringLiteral("Btn_OkCeLiang"))->click();
        // Worked result: the line break of "EF:55\r\n" is gone, each item is written as name:value
        // with the braced unit {mm} moved behind the value, and the parts are joined by five
        // spaces.
        QCOMPARE(memo, QStringLiteral("EF:55     左室舒张末径:45mm     射血分数:60     室壁运动:正常"));
        // Confirming empties the value cells and blanks the choice box.
        QCOMPARE(values->item(0, 1)->text(), QString());
        QCOMPARE(wallMotion->currentText(), QString());

        values->item(1, 1)->setText(QStringLiteral("62"));
        // Clear empties the typed 62 again, so the Confirm that follows finds no values and leaves
        // the memo unchanged.
        panel.findChild<QPushButton*>(QStringLiteral("Btn_ClearCeLiang"))->click();
        panel.findChild<QPushButton*>(QStringLiteral("Btn_OkCeLiang"))->click();
        QCOMPARE(memo, QStringLiteral("EF:55     左室舒张末径:45mm     射血分数:60     室壁运动:正常"));
    }

    void sendPutsTheTableIntoTheTargetEditorAsOneEditAndCloses()
    {
        QTemporaryDir station;
        // The window lists tables from the "测量" subfolder of the path it is given, so one RTF is
        // copied there from the source data folder.
        QVERIFY(QDir(station.path()).mkdir(QStringLiteral("测量")));
        QVERIFY(QFile::copy(QStringLiteral(REZORI_SOURCE_DATA_DIR "/测量/心脏测量.rtf"),
            station.filePath(QStringLiteral("测量/心脏测量.rtf"))));
        ReportPage page;
        page.findings()->setPlainText(QStringLiteral("心脏大小正常"));
        page.conclusion()->setPlainText(QStringLiteral("未见异常"));
        page.show();
        // Clicking into the conclusion makes it the editor that receives the table; the findings
        // must stay without one.
        QTest::mouseClick(page.conclusion()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));

        // The station path is passed with a trailing slash. The callback's bool from
        // insertFragment tells the window whether the page accepted the table.
        MeasurementTableWindow window(station.path() + QLatin1Char('/'),
            [&page](const QTextDocumentFragment& table) { return page.insertFragment(table); });
        window.show();
        auto* tables = window.findChild<QListWidget*>(QStringLiteral("lst_CeLiangTables"));
        QCOMPARE(tables->count(), 1);
        // Selecting the row loads that table into the preview editor.
        tables->setCurrentRow(0);
        QVERIFY(window.findChild<QTextEdit*>(QStringLiteral("re_Preview"))->toPlainText().contains(
            QStringLiteral("射血分数")));

        // While the page is not editable, Send shows exactly one message and inserts nothing.
        page.setEditable(false);
        const QStringList refused
            = test::messagesDuring([&] { window.findChild<QPushButton*>(QStringLiteral("Btn_Send"))->click(); });
        QCOMPARE(refused.size(), 1);
        QVERIFY(!firstTable(page.conclusion()));

        page.setEditable(true);
        window.findChild<QPushButton*>(QStringLiteral("Btn_Send"))->click();
        QTextTable* sent = firstTable(page.conclusion());
        QVERIFY(sent);
        QCOMPARE(sent->columns(), 3);
        QVERIFY(!firstTable(page.findings()));
        // The window is still visible right after Send and must close within two seconds, so
        // closing happens after the click returns.
        QVERIFY(window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 2000);

        // One undo removes the whole table and restores the earlier text, which shows the
        // insertion was a single edit.
        page.conclusion()->undo();
        QVERIFY(!firstTable(page.conclusion()));
        QCOMPARE(page.conclusion()->toPlainText(), QStringLiteral("未见异常"));
    }

    void editingAddsTablesUnderSafeNamesAndOpensThemInWriter()
    {
        QTemporaryDir station;
        // The insert callback is never reached in this test and simply accepts.
        MeasurementTableWindow window(station.path() + QLatin1Char('/'), [](const QTextDocumentFragment&) { return true; });
        QStringList started;
        // The recorder appends the program and then its arguments, and reports a successful start.
        window.setStartProgram([&started](const QString& program, const QStringList& arguments) {
            started << program << arguments;
            return true;
        });
        window.show();
        auto* add = window.findChild<QPushButton*>(QStringLiteral("Btn_AddTable"));
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("edt_TableName"));
        // Adding a table is possible only after the edit check box is ticked.
        QVERIFY(!add->isEnabled());
        window.findChild<QCheckBox*>(QStringLiteral("cb_EnableEdit"))->setChecked(true);
        QVERIFY(add->isEnabled());

        // A name containing a path step is refused with exactly one message.
        name->setText(QStringLiteral("../心脏"));
        QCOMPARE(test::messagesDuring([&] { add->click(); }).size(), 1);
        name->setText(QStringLiteral("心脏"));
        // Answering Yes to the question after a successful add makes the window start the editing
        // program on the new file.
        const QStringList asked = test::messagesDuring([&] { add->click(); }, {QMessageBox::Yes});
        QCOMPARE(asked, QStringList {QStringLiteral("表格增加成功,你现在要启用word来编辑吗?")});
        const QString file = station.filePath(QStringLiteral("测量/心脏.rtf"));
        QVERIFY(QFile::exists(file));
        // Expected start: the program name, the "--writer" switch and the full path of the new
        // table.
        QCOMPARE(started, (QStringList {QStringLiteral("soffice"), QStringLiteral("--writer"), file}));
        QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("lst_CeLiangTables"))->currentItem()->text(),
            QStringLiteral("心脏.rtf"));

        // Adding the same name again only reports that the table exists.
        QCOMPARE(test::messagesDuring([&] { add->click(); }), QStringList {QStringLiteral("表格已经存在!")});
    }
};

QTEST_MAIN(MeasurementWindowsTest)
#include "MeasurementWindowsTest.moc"
