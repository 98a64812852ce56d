/*
 * Puts the "病案管理" command on the main window and supplies the case search window with the export
 * and print actions it calls back. showCaseSearch builds a Station from the open record, the
 * quick-list rooms parameter and the patient source list, then runs a modal CaseSearchWindow. When
 * that window reports an opened case, the record view is refreshed and today's list moves to that
 * number. Export and print both run on the record's main connection, with the condition and sort
 * the window's list was last searched with.
 */
#include "ui/archive/CaseSearchCommands.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/database/NamedParameters.h"
#include "record/EntryChoiceLists.h"
#include "record/ExaminationRecord.h"
#include "registration/RegistrationKeys.h"
#include "core/users/LoginRights.h"
#include "ui/archive/CaseSearchWindow.h"
#include "ui/output/ListPreviewWindow.h"
#include "workflow/archive/CaseListOutput.h"
#include "ui/record/RecordCommands.h"
#include "ui/registration/RegistrationCommands.h"
#include "ui/registration/TodayListPage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("病案管理");
// A printed list stops here: beyond it the preview would hold more pages
// than anyone prints.
constexpr int kMaxPrintedRows = 30000;

}  // namespace

// Parented to the main window, so this object lives as long as it; the toolbar button and the menu
// item both lead to showCaseSearch.
CaseSearchCommands::CaseSearchCommands(Window window) : QObject(&window.window), window_(std::move(window))
{
    QAction* button = window_.toolbar.addAction(kTitle);
    button->setObjectName(QStringLiteral("TB_CaseSearch"));
    connect(button, &QAction::triggered, this, &CaseSearchCommands::showCaseSearch);
    QAction* item = window_.operateMenu.addAction(kTitle);
    item->setObjectName(QStringLiteral("N_CaseSearch"));
    connect(item, &QAction::triggered, this, &CaseSearchCommands::showCaseSearch);
}

void CaseSearchCommands::showCaseSearch()
{
    // Station holds a reference to the record, so without one no window can be built and only the
    // message is shown.
    ExaminationRecord* record = window_.record.record();
    if (!record) {
        QMessageBox::information(&window_.window, kTitle, QStringLiteral("数据库没有连接,无法查询病案!"));
        return;
    }
    QStringList sources;
    try {
        // A failure here is not fatal: the sources combo starts empty but stays editable.
        sources = splitSourceList(NamedParameters(record->environment().main).ReadNamedParam(QStringLiteral("病人来源")));
    } catch (const Error&) {
        // The list stays empty; the source can still be typed.
    }
    // The room filter is the QuickListRooms parameter split on commas with empty pieces dropped;
    // the member after the sources is left default.
    CaseSearchWindow::Station station {*record,
        readString(window_.params, keys::QuickListRooms).split(QLatin1Char(','), Qt::SkipEmptyParts), sources, {},
        [this](QWidget* parent, const SqlCondition& condition, const CaseSort& sort, int rows) {
            exportCases(parent, condition, sort, rows);
        },
        [this](QWidget* parent, const SqlCondition& condition, const CaseSort& sort) {
            printCases(parent, condition, sort);
        }};
    // The window is a stack object run by exec, so the lambdas capturing this cannot outlive this
    // call.
    CaseSearchWindow window(std::move(station), &window_.window);
    connect(&window, &CaseSearchWindow::caseOpened, this, [this](const QString& csid) {
        window_.record.refresh();
        window_.registration.todayList().showNumber(csid);
    });
    window.exec();
}

void CaseSearchCommands::exportCases(QWidget* parent, const SqlCondition& condition, const CaseSort& sort, int rows)
{
    const QString title = QStringLiteral("导出到Excel");
    // One row is added to the count, so a count exactly at kSpreadsheetMaxRows already asks before
    // going on.
    if (rows + 1 > kSpreadsheetMaxRows
        && QMessageBox::question(parent, QStringLiteral("询问"),
               QStringLiteral("需要导出的数据过大，Excel最大只能容纳%1行,是否还要继续？").arg(kSpreadsheetMaxRows))
            != QMessageBox::Yes)
        return;
    // Overwrite is not confirmed by the dialog because spreadsheetFileName may change the chosen
    // name; the question below checks the final path instead.
    const QString chosen = QFileDialog::getSaveFileName(parent, title, QDir::home().filePath(kTitle + QStringLiteral(".xlsx")),
        QStringLiteral("Excel文件(*.xlsx)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    const QString path = spreadsheetFileName(chosen);
    if (QFileInfo::exists(path)
        && QMessageBox::question(parent, title, QStringLiteral("该文件已经存在，要覆盖吗？")) != QMessageBox::Yes)
        return;

    // The maximum is kept at least 1 so a zero count still gives a range instead of min and max
    // both 0.
    QProgressDialog progress(QStringLiteral("正在导出..."), QStringLiteral("取消"), 0, std::max(rows, 1), parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    try {
        const ExaminationRecord* record = window_.record.record();
        if (!record)
            return;
        const SpreadsheetExportResult result = exportCaseList(record->environment().main, condition, sort, path, rows,
            [&progress](qint64 written, qint64) {
                if (written % 100 == 0) {
                    progress.setValue(static_cast<int>(written));
                    QCoreApplication::processEvents();
                }
                return !progress.wasCanceled();
            });
        // Closed first so the message boxes below are not covered by it.
        progress.close();
        if (result.cancelled) {
            QMessageBox::information(parent, title, QStringLiteral("导出已取消。"));
            return;
        }
        QString done = QStringLiteral("导出完成，共导出%1条记录: %2").arg(result.rowsWritten).arg(path);
        // rowsWritten counts only what reached the sheet; this note says the rest were left out.
        if (result.sheetFull)
            done += QStringLiteral("\n超出Excel最大行数的记录没有导出。");
        QMessageBox::information(parent, title, done);
    } catch (const Error& e) {
        progress.close();
        QMessageBox::warning(parent, title, e.message());
    }
}

void CaseSearchCommands::printCases(QWidget* parent, const SqlCondition& condition, const CaseSort& sort)
{
    const ExaminationRecord* record = window_.record.record();
    if (!record)
        return;
    const RecordEnvironment& env = record->environment();
    CaseListPrint print;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The wait cursor is restored on both the normal and the Error path.
        print = printCaseList(env.main, condition, sort, env.programDirectory, kMaxPrintedRows);
        QApplication::restoreOverrideCursor();
    } catch (const Error& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(parent, kTitle, e.message());
        return;
    }
    // Either flag means a short list, e.g. 35000 found against the 30000 cap gives a 30000-row
    // report and this notice.
    if (print.cut || print.list.rowsPrinted < print.found)
        QMessageBox::information(parent, kTitle,
            QStringLiteral("查询到的记录过多，报表只包含前%1条记录。").arg(print.list.rowsPrinted));
    // The login's B_inAndOut right is passed on to the preview with the report.
    ListPreviewWindow preview(std::move(print.list.report), QStringLiteral("病案管理-病人列表"), env.login.B_inAndOut, parent);
    preview.exec();
}

}  // namespace rezori
