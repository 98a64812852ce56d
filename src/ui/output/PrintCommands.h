#pragma once

#include "output/layout/ReportExportFormats.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/HospitalSystems.h"
#include "output/print/PrintAction.h"
#include "workflow/print/PrintPreparation.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;

namespace rezori {

class ExaminationRecord;
class PatientPage;
class RecordCommands;
class ReportWindow;
class TSystemParams;
struct TLoginQX;

// The main window's printing of the open examination through a report
// layout: "打印预览" (and "打印" in the file menu), "直接打印", the layout
// chosen in "报告格式", and the report window with its print, export and
// upload commands.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    using PrinterFactory = std::function<std::unique_ptr<ReportPrinter>(QWidget* parent)>;

    struct Window {
        QMainWindow& window;
        QToolBar& toolbar;
        QMenu& fileMenu;
        QStatusBar& statusBar;
        PatientPage& patient;
        RecordCommands& record;
        TSystemParams& params;
        TLoginQX& login;
        QString programDirectory;  // with a trailing separator
        PrinterFactory printer;
    };

    // The station's printer (DialogReportPrinter).
    static std::unique_ptr<ReportPrinter> stationPrinter(QWidget* parent);

    explicit PrintCommands(Window window);
    ~PrintCommands() override;

    // Once the database is open: counts the jobs a run that stopped had
    // handed to the printer and that came out.
    void settleJournal();

    // The site's "打印时部位为空时警告提示".
    void setWarnEmptyParts(bool warn) { warnEmptyParts_ = warn; }
    // Takes the request form's items again, for a record printed without any.
    void setBeforePrint(std::function<void()> step) { beforePrint_ = std::move(step); }
    // The hospital systems printed reports are returned to.
    void setHospitalSystems(HospitalSystems* hospital) { hospital_ = hospital; }
    // The fee-check program's answer: printing allowed or not.
    void feeCheckAnswered(bool allowed);

    // "打印预览": checks, saves and shows the report window; false when a
    // check or the save stopped it.
    bool preview();
    // "直接打印": the preview, then its print without showing it for long.
    void directPrint();
    ReportWindow* reportWindow() const;
    QComboBox* reportFormatBox() const { return formatBox_; }

private:
    void listReportFormats();
    void updateActions();
    void showReportWindow();
    void print();
    void countWhenCompleted(std::unique_ptr<PrintJobWatcher> watcher, const QString& title);
    void exportReport(ReportExportFormat format);
    void upload(HospitalSystems::Return target);
    void checkFee();
    void editPage(int page, QPointF point);
    void windowClosing();
    PrintJob job() const;
    bool run(const std::function<bool(const PrintEnvironment&)>& step);
    PrintJournal* journal();

    Window window_;
    QAction* previewAction_ = nullptr;
    QAction* directPrintAction_ = nullptr;
    QAction* printMenuAction_ = nullptr;
    QComboBox* formatBox_ = nullptr;
    bool warnEmptyParts_ = false;
    UnlinkedHospitalSystems unlinked_;
    HospitalSystems* hospital_ = &unlinked_;

    // The report the window shows.
    QPointer<ReportWindow> reportWindow_;
    PrintPreparation preparation_;
    int printRuns_ = 0;
    std::function<void()> beforePrint_;
    std::unique_ptr<PrintJournal> journal_;
};

}  // namespace rezori
