/*
 * Prints a prepared report in one of two ways. When dialogChooses is false, it hands the job to
 * QtReportPrinter and copies that printer's error and queue. Otherwise it shows a QPrintDialog
 * over a high-resolution QPrinter. Each print first clears the last error and queue. On the dialog
 * path, a refused job or a thrown Error becomes errorMessage_, while a cancelled dialog returns
 * false with no error. handedQueue_ is set only for native printer output, so it stays empty when
 * the dialog prints into a PDF file.
 */
#include "ui/output/DialogReportPrinter.h"

#include "core/Error.h"
#include "output/print/CupsPrintServer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace rezori {

namespace {

bool toDefault(const PrintRequest& request)
{
    // An empty printer name and the literal "Default" both mean the station's default queue.
    return request.printerName.isEmpty() || request.printerName == QLatin1String("Default");
}

}  // namespace

DialogReportPrinter::DialogReportPrinter(QWidget* parent)
    : parent_(parent), server_(std::make_shared<CupsPrintServer>())
{
}

bool DialogReportPrinter::dialogChooses(const PrintRequest& request)
{
    // A station without a default queue still prints: the dialog offers the
    // queues there are and printing into a PDF file.
    return request.showDialog || (toDefault(request) && QPrinterInfo::defaultPrinter().isNull());
}

QString DialogReportPrinter::plannedQueue(const PrintRequest& request) const
{
    // An empty result means the queue is not known until the user has answered the dialog.
    return dialogChooses(request) ? QString() : QtReportPrinter().plannedQueue(request);
}

bool DialogReportPrinter::print(const PreparedReport& report, const PrintRequest& request)
{
    errorMessage_.clear();
    handedQueue_.clear();
    if (!dialogChooses(request)) {
        QtReportPrinter printer;
        const bool printed = printer.print(report, request);
        errorMessage_ = printer.errorMessage();
        handedQueue_ = printer.handedQueue();
        return printed;
    }
    QPrinter printer(QPrinter::HighResolution);
    // A named queue is preselected in the dialog; otherwise QPrinter starts on its own default.
    if (!toDefault(request))
        printer.setPrinterName(request.printerName);
    printer.setDocName(request.jobTitle);
    printer.setCopyCount(request.copies);
    printer.setCollateCopies(request.collate);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent_);
    // The page range can be chosen only from 1 to the page count; a 3-page report allows 1 to 3.
    dialog.setMinMax(1, static_cast<int>(report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        if (!printReport(printer, report)) {
            errorMessage_ = QStringLiteral("打印机没有接受打印任务: ") + printer.printerName();
            return false;
        }
    } catch (const Error& e) {
        errorMessage_ = e.message();
        return false;
    }
    if (printer.outputFormat() == QPrinter::NativeFormat)
        handedQueue_ = printer.printerName();
    return true;
}

}  // namespace rezori
