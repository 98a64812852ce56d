/*
 * A dialog holding one ReportPreview for a list report, with the preview's print and export
 * requests wired to handlers here. Printing always goes through the printer dialog, uses the
 * window's title as the job name, and warns only when the printer left an error message. Exporting
 * first checks the right given at construction. It then asks for a path in the home folder, named
 * after the title plus the format's suffix, and shows any thrown Error as a warning.
 */
#include "ui/output/ListPreviewWindow.h"

#include "core/Error.h"
#include "output/layout/ReportExportFormats.h"
#include "ui/output/DialogReportPrinter.h"
#include "ui/output/ReportPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QVBoxLayout>

namespace rezori {

ListPreviewWindow::ListPreviewWindow(PreparedReport report, QString title, bool mayExport, QWidget* parent)
    : QDialog(parent), preview_(new ReportPreview(this)), title_(std::move(title)), mayExport_(mayExport)
{
    setWindowTitle(QStringLiteral("报表预览"));
    setObjectName(QStringLiteral("ListPreviewWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
    preview_->setReport(std::move(report));
    preview_->setPrintAllowed(true);
    connect(preview_, &ReportPreview::printRequested, this, &ListPreviewWindow::print);
    connect(preview_, &ReportPreview::exportRequested, this, &ListPreviewWindow::exportList);
    resize(1100, 800);
}

void ListPreviewWindow::print()
{
    DialogReportPrinter printer(this);
    PrintRequest request;
    request.showDialog = true;
    request.jobTitle = title_;
    // A false result with an empty message is a cancelled dialog, so nothing is shown.
    if (!printer.print(*preview_->report(), request) && !printer.errorMessage().isEmpty())
        QMessageBox::warning(this, windowTitle(), printer.errorMessage());
}

void ListPreviewWindow::exportList(ReportExportFormat format)
{
    if (!mayExport_) {
        QMessageBox::information(this, QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"));
        return;
    }
    const ReportExportEntry& entry = reportExportEntry(format);
    const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(entry.caption),
        QDir::home().filePath(title_ + u'.' + QString::fromLatin1(entry.suffix)), QString::fromUtf8(entry.filter));
    // An empty path means the save dialog was cancelled; nothing is written.
    if (path.isEmpty())
        return;
    try {
        exportReport(*preview_->report(), entry.format, path, title_);
    } catch (const Error& e) {
        QMessageBox::warning(this, QString::fromUtf8(entry.caption), e.message());
    }
}

}  // namespace rezori
