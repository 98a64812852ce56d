#pragma once

#include "output/layout/PreparedReport.h"

#include <QString>

#include <memory>

class QPrinter;

namespace rezori {

class PrintServer;

// A print job: the printer ("Default" or empty: the system's default CUPS
// queue), copies, collation and the pages (1-based; 0 for the last).
struct PrintRequest {
    QString printerName;
    int copies = 1;
    bool collate = true;
    int fromPage = 1;
    int toPage = 0;
    bool showDialog = false;  // let the user choose the printer and pages first
    QString jobTitle;  // the title the print server shows and the job is found by
};

// Where printed reports go. The workstation prints through QtReportPrinter;
// tests put a fake in its place.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // True when the printer accepted the whole job; otherwise false with
    // errorMessage() saying why (empty when the user cancelled).
    virtual bool print(const PreparedReport& report, const PrintRequest& request) = 0;
    virtual QString errorMessage() const = 0;

    // The queue a request prints on without asking the user; empty when the
    // printer dialog chooses or the job goes into a file.
    virtual QString plannedQueue(const PrintRequest&) const { return {}; }
    // The queue the last accepted job went to; empty for a file.
    virtual QString handedQueue() const { return {}; }
    // The server of the queues, asked before and after printing; none for a
    // printer without queues.
    virtual std::shared_ptr<PrintServer> server() const { return nullptr; }
};

// Prints through QPrinter to a CUPS queue, or into a PDF file when one is
// given (a printer that needs no queue).
class QtReportPrinter final : public ReportPrinter {
public:
    explicit QtReportPrinter(QString pdfFile = {});

    bool print(const PreparedReport& report, const PrintRequest& request) override;
    QString errorMessage() const override { return errorMessage_; }
    QString plannedQueue(const PrintRequest& request) const override;
    QString handedQueue() const override { return handedQueue_; }

private:
    QString pdfFile_;
    QString errorMessage_;
    QString handedQueue_;
};

// Prints the report on a printer the caller has set up (for example through
// the printer dialog), with the printer's page range, at full page. True
// when the job was handed to the printer. Into a PDF file, the file's text
// layer is corrected afterwards; throws Error when that fails.
bool printReport(QPrinter& printer, const PreparedReport& report);

}  // namespace rezori
