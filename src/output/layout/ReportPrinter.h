#pragma once

#include "output/layout/PreparedReport.h"

#include <QString>

class QPrinter;

namespace rezori {

// A print job: the printer ("Default" or empty: the system's default CUPS
// queue), copies, collation and the pages (1-based; 0 for the last).
struct PrintRequest {
    QString printerName;
    int copies = 1;
    bool collate = true;
    int fromPage = 1;
    int toPage = 0;
    bool showDialog = false;  // let the user choose the printer and pages first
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
};

// Prints through QPrinter to a CUPS queue, or into a PDF file when one is
// given (a printer that needs no queue).
class QtReportPrinter final : public ReportPrinter {
public:
    explicit QtReportPrinter(QString pdfFile = {});

    bool print(const PreparedReport& report, const PrintRequest& request) override;
    QString errorMessage() const override { return errorMessage_; }

private:
    QString pdfFile_;
    QString errorMessage_;
};

// Prints the report on a printer the caller has set up (for example through
// the printer dialog), with the printer's page range, at full page. True
// when the job was handed to the printer.
bool printReport(QPrinter& printer, const PreparedReport& report);

}  // namespace rezori
