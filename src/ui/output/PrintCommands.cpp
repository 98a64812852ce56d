/*
 * Owns the toolbar and menu print actions and the report-format box in the status bar, and runs
 * the whole print path for the open examination. That path runs the preview checks around a save,
 * prepares the report, and opens an application-modal ReportWindow. The window's signals come back
 * here to print, export, upload, check the fee, edit a page, or store the marker and yes/no
 * fields. Database and printer steps go through run, which builds a PrintEnvironment and turns a
 * thrown Error into a log line and an error box. reportWindow_ blocks a second preview and tells
 * the handlers whether the window is still open, and printRuns_ lets directPrint see a print the
 * user already started.
 */
#include "ui/output/PrintCommands.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"
#include "core/users/LoginRights.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/PrintAction.h"
#include "output/print/PrintChecks.h"
#include "output/print/PrintJournal.h"
#include "output/print/PrintServer.h"
#include "output/print/PrintKeys.h"
#include "record/ExaminationRecord.h"
#include "record/RecordKeys.h"
#include "ui/output/DialogReportPrinter.h"
#include "ui/output/ReportPreview.h"
#include "ui/output/ReportWindow.h"
#include "ui/record/PatientPage.h"
#include "ui/record/RecordCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("打印预览");
// Length of directPrint's pause before it prints from the shown window.
constexpr int kPauseMs = 500;

// Questions of printing as message boxes over the window that asks.
class MessageBoxQuestions final : public PrintQuestions {
public:
    explicit MessageBoxQuestions(QWidget* parent) : parent_(parent) {}

    void tell(const QString& title, const QString& text, Icon icon) override
    {
        // Any icon other than Error or Warning is shown as Information.
        const QMessageBox::Icon shown = icon == Icon::Error ? QMessageBox::Critical
                                        : icon == Icon::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
        QMessageBox box(shown, title, text, QMessageBox::Ok, parent_);
        box.exec();
    }

    bool ask(const QString& title, const QString& text, bool noByDefault) override
    {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
        // noByDefault moves the default button, and so the Enter key, to No.
        box.setDefaultButton(noByDefault ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

private:
    QWidget* parent_;
};

// A pause that keeps the window's messages flowing, as the printing steps
// between the preview and the printer need.
void pauseProcessingMessages()
{
    QEventLoop loop;
    // The timer quits the local loop, so exec returns after kPauseMs. Until then, paint, input and
    // timer events keep running, so handlers such as print may run inside this call.
    QTimer::singleShot(kPauseMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

std::unique_ptr<ReportPrinter> PrintCommands::stationPrinter(QWidget* parent)
{
    return std::make_unique<DialogReportPrinter>(parent);
}

PrintCommands::PrintCommands(Window window)
    : QObject(&window.window), window_(std::move(window)), preparation_(window_.params, window_.programDirectory)
{
    // The toolbar preview action and the File menu's 打印 both call preview. The direct print button
    // is shown only when the setting asks for it.
    previewAction_ = window_.toolbar.addAction(QStringLiteral("打印预览"), this, &PrintCommands::preview);
    previewAction_->setObjectName(QStringLiteral("TB_PrintPreview"));
    directPrintAction_ = window_.toolbar.addAction(QStringLiteral("直接打印"), this, &PrintCommands::directPrint);
    directPrintAction_->setObjectName(QStringLiteral("TB_DirectPrint"));
    directPrintAction_->setVisible(readBool(window_.params, keys::ShowDirectPrintButton));
    printMenuAction_ = window_.fileMenu.addAction(QStringLiteral("打印"), this, &PrintCommands::preview);
    printMenuAction_->setObjectName(QStringLiteral("N_Print"));

    window_.statusBar.addPermanentWidget(new QLabel(QStringLiteral("报告格式"), &window_.window));
    formatBox_ = new QComboBox(&window_.window);
    formatBox_->setObjectName(QStringLiteral("RptFmt"));
    formatBox_->setMinimumContentsLength(10);
    window_.statusBar.addPermanentWidget(formatBox_);
    listReportFormats();
    // activated fires only on a user choice, so the programmatic selection made in
    // listReportFormats never changes the record's format.
    connect(formatBox_, &QComboBox::activated, this, [this] {
        if (ExaminationRecord* record = window_.record.record())
            record->chooseReportFormat(formatBox_->currentText());
    });
    // Each refresh of the record enables or disables all three actions together, depending on
    // whether an examination is open.
    connect(&window_.record, &RecordCommands::refreshed, this, &PrintCommands::updateActions);
    updateActions();
}

PrintCommands::~PrintCommands() = default;

ReportWindow* PrintCommands::reportWindow() const
{
    return reportWindow_;
}

void PrintCommands::listReportFormats()
{
    const QDir folder(window_.programDirectory + QStringLiteral("reportformat"));
    // Lists only the .fr3 files of the program's reportformat folder, sorted by name without
    // regard to case.
    formatBox_->addItems(folder.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    const QString chosen = readString(window_.params, keys::DefaultReportFormat);
    // MatchFixedString matches without regard to case. When nothing matches, the stored name is
    // handed to setCurrentText instead.
    const int index = formatBox_->findText(chosen, Qt::MatchFixedString);
    if (index >= 0)
        formatBox_->setCurrentIndex(index);
    else
        formatBox_->setCurrentText(chosen);
}

void PrintCommands::updateActions()
{
    const ExaminationRecord* record = window_.record.record();
    const bool open = record && record->examination().isOpen();
    for (QAction* action : {previewAction_, directPrintAction_, printMenuAction_})
        action->setEnabled(open);
}

bool PrintCommands::preview()
{
    ExaminationRecord* record = window_.record.record();
    // While a report window is open, a second preview returns false at once, and so does
    // directPrint.
    if (!record || !record->examination().isOpen() || reportWindow_)
        return false;
    MessageBoxQuestions questions(&window_.window);
    PrintCheckInput input = PrintCheckInput::fromSettings(window_.params);
    input.fields = window_.patient.fields();
    input.login = window_.login;
    input.markerTouched = window_.patient.markerChangeCount() > 0;
    input.saveCount = record->examination().saveCount;
    input.warnEmptyParts = warnEmptyParts_;

    WriteLog(kLogTitle, QStringLiteral("开始打印预览!"));
    WriteLog(kLogTitle, QStringLiteral("打印预览:pid=%1").arg(record->examination().id));
    // The checks run in two rounds: this one sees the fields as typed, and the round after saveNow
    // sees them as saved.
    if (!checksBeforeSave(input, questions))
        return false;
    // A save the rules refuse (a user who may print but not edit, another
    // doctor's report) does not stop the print: the stored row prints. Only a
    // failing database or report pictures not written do (the page would
    // show pictures other than the chosen ones), and the save has said so.
    const SaveOutcome saved = window_.record.saveNow();
    if (saved == SaveOutcome::Failed || saved == SaveOutcome::SavedWithoutPictures)
        return false;
    // The fields are read again, so the second round checks what the save left behind.
    input.fields = window_.patient.fields();
    if (!checksAfterSave(input, questions))
        return false;
    // With the Word print setting on, preview only logs, tells the user 打印失败! and stops.
    if (readBool(window_.params, keys::WordPrint)) {
        WriteLog(kLogTitle, QStringLiteral("启动word打印!"));
        questions.tell(QStringLiteral("打印"), QStringLiteral("打印失败!"), PrintQuestions::Icon::Error);
        return false;
    }
    // If preparation fails, no window opens and reportWindow_ stays unset.
    if (!preparation_.prepare(*record, questions))
        return false;
    showReportWindow();
    return true;
}

void PrintCommands::showReportWindow()
{
    ExaminationRecord& record = *window_.record.record();
    const Connection& main = record.environment().main;
    auto* shown = new ReportWindow(&window_.window);
    reportWindow_ = shown;
    // Application-modal, so the main window takes no input while the report is shown. show() still
    // returns at once.
    shown->setWindowModality(Qt::ApplicationModal);
    shown->setReport(preparation_.report());
    shown->setFontSize(readInteger(window_.params, keys::ReportFontSize));

    QStringList markers;
    QString marker;
    // The window gets the patient page's marker entries and current choice, or empty ones when
    // that page has no marker box.
    if (const QComboBox* box = window_.patient.markerField()) {
        for (int i = 0; i < box->count(); ++i)
            markers << box->itemText(i);
        marker = box->currentText();
    }
    shown->setMarker(markers, marker);

    for (const ShownExField& field : preparation_.exFields(main))
        shown->setExField(field.field, field.caption, field.value);

    // Printing stays disabled or enabled as printAllowed says. With the fee gate on, checkFee
    // below asks straight away.
    const bool feeGate = preparation_.feeGate();
    shown->setFeeCheckVisible(feeGate);
    shown->setPrintEnabled(preparation_.printAllowed());

    connect(shown, &ReportWindow::printRequested, this, &PrintCommands::print);
    connect(shown, &ReportWindow::exportRequested, this, &PrintCommands::exportReport);
    connect(shown, &ReportWindow::uploadRequested, this, &PrintCommands::upload);
    connect(shown, &ReportWindow::feeCheckRequested, this, &PrintCommands::checkFee);
    connect(shown, &ReportWindow::editRequested, this, &PrintCommands::editPage);
    connect(shown, &ReportWindow::closing, this, &PrintCommands::windowClosing);
    // A new font size re-prepares the report and shows it at once. The setting is saved
    // afterwards, and a failed save only logs and warns, keeping the new size on screen.
    connect(shown, &ReportWindow::fontSizeChosen, this, [this](int points) {
        preparation_.setFontSize(points);
        if (reportWindow_)
            reportWindow_->setReport(preparation_.report());
        try {
            writeInteger(window_.params, keys::ReportFontSize, points);
            window_.params.Save();
        } catch (const Error& e) {
            WriteLog(kLogTitle, e.message());
            MessageBoxQuestions(reportWindow_).tell(QStringLiteral("字号"), e.message(), PrintQuestions::Icon::Warning);
        }
    });
    // A marker choice is written to the database at once through run, then copied into the patient
    // page's marker box.
    connect(shown, &ReportWindow::markerChosen, this, [this, &main](const QString& chosen) {
        run([&](const PrintEnvironment&) {
            preparation_.storeMarker(main, chosen);
            return true;
        });
        if (QComboBox* box = window_.patient.markerField())
            box->setCurrentText(chosen);
    });
    // Each yes/no field change is stored at once through run, so an Error is logged and shown
    // there.
    connect(shown, &ReportWindow::exFieldChosen, this, [this, &main](int field, bool value) {
        run([&](const PrintEnvironment&) {
            preparation_.storeExField(main, field, value);
            return true;
        });
    });

    // The print lock is applied when the window opens and again when it closes.
    record.applyPrintLock();
    shown->show();
    if (feeGate)
        checkFee();

    MessageBoxQuestions questions(shown);
    // Handed the hospital systems and questions shown over the report window, after the window is
    // visible.
    preparation_.returnOnPreview(*hospital_, questions);
}

// The examination the shown report was prepared for, with the window's
// mark and yes/no fields as they are now.
PrintJob PrintCommands::job() const
{
    // The marker and yes/no fields come from the window when it is open, because the user may have
    // changed them there. Otherwise the prepared values stand.
    PrintJob job = preparation_.job();
    if (reportWindow_) {
        job.marks.marker = reportWindow_->marker();
        job.marks.exField0 = reportWindow_->exField(0);
        job.marks.exField1 = reportWindow_->exField(1);
    }
    return job;
}

// Runs a step of printing with the station's printer, database and the
// report window's questions; a database failure is told.
bool PrintCommands::run(const std::function<bool(const PrintEnvironment&)>& step)
{
    ExaminationRecord* record = window_.record.record();
    if (!record)
        return false;
    // Questions appear over the report window while it exists, and over the main window otherwise.
    QWidget* parent = reportWindow_ ? static_cast<QWidget*>(reportWindow_) : &window_.window;
    MessageBoxQuestions questions(parent);
    // Each step gets a printer of its own from window_.printer, owned here and destroyed when run
    // returns.
    std::unique_ptr<ReportPrinter> printer = window_.printer(parent);
    PrintEnvironment environment{record->environment().main, record->environment().procedures, *printer,
        *hospital_, questions, window_.params, window_.login};
    // This is null when there is no record or the run folder cannot be made.
    environment.journal = journal();
    try {
        // Only Error is caught; a step's own false result is returned unchanged.
        return step(environment);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        questions.tell(kLogTitle, e.message(), PrintQuestions::Icon::Error);
        return false;
    }
}

PrintJournal* PrintCommands::journal()
{
    ExaminationRecord* record = window_.record.record();
    // Made once, on first use, when there is a record and the run folder can be created. Until
    // then callers get null, and the next call tries again.
    if (!journal_ && record) {
        const QDir run(QDir(record->environment().paths.stationFolder()).filePath(QStringLiteral("run")));
        if (QDir().mkpath(run.path()))
            journal_ = std::make_unique<PrintJournal>(run.filePath(QStringLiteral("print-jobs.json")));
    }
    return journal_.get();
}

void PrintCommands::settleJournal()
{
    ExaminationRecord* record = window_.record.record();
    PrintJournal* jobs = journal();
    // Nothing is settled without a record, a journal, or jobs in the journal.
    if (!record || !jobs || jobs->jobs().isEmpty())
        return;
    const std::unique_ptr<ReportPrinter> printer = window_.printer(&window_.window);
    const std::shared_ptr<PrintServer> server = printer->server();
    try {
        // The printer's server is handed over for the settlement together with both database
        // connections.
        const JournalSettlement settled
            = settlePrintJournal(*jobs, server.get(), record->environment().main, record->environment().procedures);
        // The status bar mentions reports only when at least one was counted; a failed settlement
        // is only logged.
        if (settled.counted > 0)
            window_.statusBar.showMessage(
                QStringLiteral("上次运行中断前打印出来的 %1 份报告已计入打印次数").arg(settled.counted), 10000);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
    }
}

void PrintCommands::print()
{
    if (!reportWindow_)
        return;
    // Counted before anything else, so directPrint can tell that a print began during its pause.
    ++printRuns_;
    // The beforePrint_ callback, when set, runs only if the preparation lacks request items.
    if (beforePrint_ && preparation_.lacksRequestItems())
        beforePrint_();
    PrintResult result;
    // The step always returns true; what happened is read from result afterwards.
    run([this, &result](const PrintEnvironment& environment) {
        result = preparation_.print(job(), environment);
        return true;
    });
    // A job still waiting in its queue is not marked printed here. The watcher counts it later,
    // and the window closes now.
    if (result.outcome == PrintOutcome::Waiting) {
        countWhenCompleted(std::move(result.waiting), result.title);
        if (reportWindow_)
            reportWindow_->close();
        return;
    }
    // Any outcome other than Printed or Waiting leaves the window open and the record unmarked.
    if (result.outcome != PrintOutcome::Printed)
        return;
    if (ExaminationRecord* record = window_.record.record())
        record->markPrinted();
    if (reportWindow_)
        reportWindow_->close();
    // Only after a real print does the setting start a new examination.
    if (readBool(window_.params, keys::NewExaminationAfterPrinting))
        window_.record.createNewExamination();
}

// A job left waiting in its queue is followed after the report window
// closed, and finished as printed once the server reports it completed.
void PrintCommands::countWhenCompleted(std::unique_ptr<PrintJobWatcher> watcher, const QString& title)
{
    ExaminationRecord* record = window_.record.record();
    if (!record)
        return;
    // The watcher becomes a child of this object and schedules its own deletion once it ends.
    PrintJobWatcher* following = watcher.release();
    following->setParent(this);
    // The report and job are copied when the job starts waiting, so later previews cannot change
    // what gets counted. main and procedures are captured by reference into the record's
    // environment.
    connect(following, &PrintJobWatcher::ended, this,
        [this, following, title, report = preparation_.report(), job = job(), &main = record->environment().main,
            &procedures = record->environment().procedures](bool completed) {
            following->deleteLater();
            MessageBoxQuestions questions(&window_.window);
            if (!completed) {
                // A job that never completed is removed from the journal under its title and not
                // counted.
                if (PrintJournal* journal = this->journal())
                    journal->remove(title);
                const QString text = QStringLiteral("打印机 ") + following->queue()
                    + QStringLiteral(" 上等待的打印任务没有打印出来，不计入打印次数。");
                WriteLog(kLogTitle, text);
                questions.tell(QStringLiteral("打印"), text, PrintQuestions::Icon::Warning);
                return;
            }
            WriteLog(kLogTitle, QStringLiteral("打印任务已完成: ") + following->queue());
            std::unique_ptr<ReportPrinter> printer = window_.printer(&window_.window);
            PrintEnvironment environment {main, procedures, *printer, *hospital_, questions, window_.params, window_.login};
            environment.journal = this->journal();
            // The completed job is finished with a fresh printer and questions over the main
            // window, since the report window is already closed.
            finishPrintedReport(report, job, environment, title);
            window_.statusBar.showMessage(
                QStringLiteral("打印任务已完成，检查号 ") + job.marks.number + QStringLiteral(" 已计入打印次数"), 10000);
        });
    // Following starts only after ended has been connected.
    following->follow();
}

void PrintCommands::directPrint()
{
    // A direct print is a preview, a pause, then a print from the shown window, after which the
    // window is closed.
    if (!preview())
        return;
    const int runs = printRuns_;
    pauseProcessingMessages();
    // After the pause the window may be gone or hidden, for example because the user closed it.
    if (reportWindow_ && reportWindow_->isVisible()) {
        // The user may have printed from the window during the pause.
        if (reportWindow_->printEnabled() && printRuns_ == runs)
            print();
        // print may already have closed and cleared the window, so it is checked again.
        if (reportWindow_)
            reportWindow_->close();
    }
}

void PrintCommands::exportReport(ReportExportFormat format)
{
    if (!reportWindow_)
        return;
    MessageBoxQuestions questions(reportWindow_);
    // Exporting needs the login's B_inAndOut right.
    if (!window_.login.B_inAndOut) {
        questions.tell(QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"), PrintQuestions::Icon::Information);
        return;
    }
    const ReportExportEntry& entry = reportExportEntry(format);
    // Without a record, the folder is empty, and the dialog starts in the current directory with
    // only the file name.
    const QString folder = window_.record.record() ? window_.record.record()->examination().imageFolder : QString();
    const QString path = QFileDialog::getSaveFileName(reportWindow_, QString::fromUtf8(entry.caption),
        QDir(folder).filePath(preparation_.exportName() + u'.' + QString::fromLatin1(entry.suffix)), QString::fromUtf8(entry.filter));
    if (path.isEmpty())
        return;
    try {
        // Qualified so that the free function is called rather than this member.
        rezori::exportReport(preparation_.report(), format, path, preparation_.exportName());
    } catch (const Error& e) {
        questions.tell(QString::fromUtf8(entry.caption), e.message(), PrintQuestions::Icon::Error);
    }
}

void PrintCommands::upload(HospitalSystems::Return target)
{
    // The window closes only after a successful upload and its message; a failure leaves it open.
    const bool uploaded = run([this, target](const PrintEnvironment& environment) {
        if (!uploadReport(preparation_.report(), job(), environment, target))
            return false;
        environment.questions.tell(QStringLiteral("上传报告"),
            target == HospitalSystems::Return::HealthCheck
                ? QStringLiteral("上传到体检系统成功，稍后即可在体检系统中检索到此病案!")
                : QStringLiteral("上传到HIS系统成功，稍后即可在体检系统中检索到此病案!"),
            PrintQuestions::Icon::Information);
        return true;
    });
    if (uploaded && reportWindow_)
        reportWindow_->close();
}

void PrintCommands::checkFee()
{
    if (!reportWindow_)
        return;
    const std::optional<QString> failure = preparation_.requestFeeCheck(window_.patient.fields());
    // Printing is enabled or disabled again even when the check request fails.
    reportWindow_->setPrintEnabled(preparation_.printAllowed());
    if (failure)
        MessageBoxQuestions(reportWindow_).tell(QStringLiteral("验证"), *failure, PrintQuestions::Icon::Warning);
}

void PrintCommands::feeCheckAnswered(bool allowed)
{
    preparation_.feeCheckAnswered(allowed);
    // An answer changes the print button only while the fee gate is on.
    if (reportWindow_ && preparation_.feeGate())
        reportWindow_->setPrintEnabled(preparation_.printAllowed());
}

void PrintCommands::editPage(int page, QPointF point)
{
    PreparedReport& prepared = preparation_.report();
    // page counts from 1; 0 or a page past the last one is ignored.
    if (!reportWindow_ || page < 1 || page > static_cast<int>(prepared.pages.size()))
        return;
    if (!window_.login.B_EditReportOnPrintView) {
        MessageBoxQuestions(reportWindow_)
            .tell(kLogTitle, QStringLiteral("非管理员用户，没有权限打印前编辑报告!"), PrintQuestions::Icon::Information);
        return;
    }
    // The text printed at the point, topmost first.
    std::vector<PreparedItem>& items = prepared.pages[static_cast<std::size_t>(page - 1)].items;
    // Only Memo objects whose rectangle contains the point qualify, and the first match ends the
    // search whether or not the text was changed.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        LayoutObject& object = item->object;
        if (object.kind != LayoutObjectKind::Memo || !object.rect.contains(point))
            continue;
        bool accepted = false;
        const QString text = QInputDialog::getMultiLineText(
            reportWindow_, QStringLiteral("编辑报告"), object.name, object.text, &accepted);
        if (accepted && text != object.text) {
            object.text = text;
            // The typed text stays with the object on its own, because its data field is cleared.
            object.dataField.clear();
            // The edit changes only this prepared report, which is shown again straight away.
            reportWindow_->setReport(prepared);
        }
        return;
    }
}

void PrintCommands::windowClosing()
{
    // Closing the window applies the print lock again, as opening did.
    if (ExaminationRecord* record = window_.record.record())
        record->applyPrintLock();
}

}  // namespace rezori
