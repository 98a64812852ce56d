#include "output/layout/ReportPrinter.h"

#include "output/layout/ReportExport.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace rezori {

QtReportPrinter::QtReportPrinter(QString pdfFile) : pdfFile_(std::move(pdfFile)) {}

bool QtReportPrinter::print(const PreparedReport& report, const PrintRequest& request)
{
    errorMessage_.clear();
    if (report.pages.empty()) {
        errorMessage_ = QStringLiteral("报告没有可打印的页面");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfFile_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile_);
    } else {
        const bool useDefault = request.printerName.isEmpty()
            || request.printerName.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
        const QPrinterInfo info
            = useDefault ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(request.printerName);
        if (info.isNull()) {
            errorMessage_ = useDefault ? QStringLiteral("没有设置默认打印机")
                                       : QStringLiteral("找不到打印机: ") + request.printerName;
            return false;
        }
        printer.setPrinterName(info.printerName());
    }
    printer.setCopyCount(qMax(1, request.copies));
    printer.setCollateCopies(request.collate);
    const int last = static_cast<int>(report.pages.size());
    const int from = qBound(1, request.fromPage, last);
    const int to = request.toPage <= 0 ? last : qBound(from, request.toPage, last);
    if (from != 1 || to != last) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    if (!printReport(printer, report)) {
        errorMessage_ = QStringLiteral("打印机没有接受打印任务: ") + printer.printerName();
        return false;
    }
    return true;
}

bool printReport(QPrinter& printer, const PreparedReport& report)
{
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    return paintReport(printer, report, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
}

}  // namespace rezori
