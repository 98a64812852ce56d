/*
 * Hands a prepared report to a printer queue or, when a file name was given, to a PDF file through
 * QPrinter. print() resets its error and queue state, resolves the queue, applies copies,
 * collation and a clamped page range, then calls printReport(). printReport() paints the pages at
 * full page and, for PDF output, corrects the file's text layer.
 */
#include "output/layout/ReportPrinter.h"

#include "core/Error.h"
#include "output/layout/ReportExport.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace rezori {

namespace {

bool isDefault(const PrintRequest& request)
{
    // An empty name or "Default" in any letter case selects the system's default queue.
    return request.printerName.isEmpty()
        || request.printerName.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
}

QPrinterInfo queueInfo(const PrintRequest& request)
{
    return isDefault(request) ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(request.printerName);
}

}  // namespace

QtReportPrinter::QtReportPrinter(QString pdfFile) : pdfFile_(std::move(pdfFile)) {}

QString QtReportPrinter::plannedQueue(const PrintRequest& request) const
{
    // A PDF job uses no queue, so the plan is empty then.
    return pdfFile_.isEmpty() ? queueInfo(request).printerName() : QString();
}

bool QtReportPrinter::print(const PreparedReport& report, const PrintRequest& request)
{
    // Both are cleared first so a failed call never reports the previous job's message or queue.
    errorMessage_.clear();
    handedQueue_.clear();
    if (report.pages.empty()) {
        errorMessage_ = QStringLiteral("报告没有可打印的页面");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.jobTitle);
    if (!pdfFile_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile_);
    } else {
        const QPrinterInfo info = queueInfo(request);
        if (info.isNull()) {
            errorMessage_ = isDefault(request) ? QStringLiteral("没有设置默认打印机")
                                               : QStringLiteral("找不到打印机: ") + request.printerName;
            return false;
        }
        printer.setPrinterName(info.printerName());
    }
    // A copy count of zero or below still prints one copy.
    printer.setCopyCount(qMax(1, request.copies));
    printer.setCollateCopies(request.collate);
    const int last = static_cast<int>(report.pages.size());
    // Pages are clamped into the report: with 5 pages, fromPage 0 becomes 1 and toPage 9 becomes
    // 5; toPage 0 or below means the last page.
    const int from = qBound(1, request.fromPage, last);
    const int to = request.toPage <= 0 ? last : qBound(from, request.toPage, last);
    // Only a narrower range is set on the printer, so a full job keeps the printer's default
    // range.
    if (from != 1 || to != last) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    try {
        if (printReport(printer, report)) {
            if (pdfFile_.isEmpty())
                handedQueue_ = printer.printerName();
            return true;
        }
        errorMessage_ = QStringLiteral("打印机没有接受打印任务: ") + printer.printerName();
    } catch (const Error& e) {
        errorMessage_ = e.message();
    }
    return false;
}

bool printReport(QPrinter& printer, const PreparedReport& report)
{
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!paintReport(printer, report, range ? printer.fromPage() : 1, range ? printer.toPage() : 0))
        return false;
    // Only PDF output written to a named file has a text layer to correct.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        correctReportPdf(printer.outputFileName(), report);
    return true;
}

}  // namespace rezori
