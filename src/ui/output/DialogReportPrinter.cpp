#include "ui/output/DialogReportPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace rezori {

bool DialogReportPrinter::print(const PreparedReport& report, const PrintRequest& request)
{
    errorMessage_.clear();
    // A station without a default queue still prints: the dialog offers the
    // queues there are and printing into a PDF file.
    const bool toDefault = request.printerName.isEmpty() || request.printerName == QLatin1String("Default");
    const bool noDefault = toDefault && QPrinterInfo::defaultPrinter().isNull();
    if (!request.showDialog && !noDefault) {
        QtReportPrinter printer;
        const bool printed = printer.print(report, request);
        errorMessage_ = printer.errorMessage();
        return printed;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!toDefault)
        printer.setPrinterName(request.printerName);
    printer.setCopyCount(request.copies);
    printer.setCollateCopies(request.collate);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent_);
    dialog.setMinMax(1, static_cast<int>(report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!printReport(printer, report)) {
        errorMessage_ = QStringLiteral("打印机没有接受打印任务: ") + printer.printerName();
        return false;
    }
    return true;
}

}  // namespace rezori
