#pragma once

#include "output/layout/PreparedReport.h"
#include "output/print/FolderAnnouncement.h"
#include "output/print/HospitalSystems.h"
#include "output/print/PrintedRow.h"

namespace rezori {

class Connection;
class PrintQuestions;
class ReportPrinter;
class ServerProcedures;
class TSystemParams;
struct TLoginQX;

// What printing a report works with.
struct PrintEnvironment {
    const Connection& main;
    ServerProcedures& procedures;
    ReportPrinter& printer;
    HospitalSystems& hospital;
    PrintQuestions& questions;
    TSystemParams& params;
    const TLoginQX& login;
};

// The examination a prepared report prints.
struct PrintJob {
    PrintedMarks marks;
    AnnouncedFolders folders;
    QString examinationFolder;  // local
};

enum class PrintOutcome {
    Printed,  // the printer took the job
    Refused,  // no right to print
    NotPrinted,  // the printer dialog was cancelled or the printer failed
};

// "打印": prints the report on the default printer (or the one chosen in the
// printer dialog when "showprintdialog" is on), and only once the printer has
// taken the job counts the print and marks the row in one transaction, writes
// "PrtFmt.jpg", announces the examination's folders, and returns the report
// to the hospital's systems as configured. A failure after the print is told
// and logged; the print stands.
PrintOutcome printReportJob(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment);

// "上传到 体检 系统" / "上传到 HIS 系统": returns the report to that system,
// writes "PrtFmt.jpg" into the examination folder, announces the folders and
// marks the row finished without counting a print. True when the system took
// the report; otherwise the user has been told why.
bool uploadReport(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment,
    HospitalSystems::Return target);

}  // namespace rezori
