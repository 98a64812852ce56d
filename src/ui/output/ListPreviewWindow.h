#pragma once

#include "output/layout/PreparedReport.h"
#include "output/layout/ReportExportFormats.h"

#include <QDialog>

namespace rezori {

class ReportPreview;

// The window "报表预览" that previews a list report (the case search's
// list of patients) and prints or exports it. Exporting needs the user's
// export right.
class ListPreviewWindow : public QDialog {
    Q_OBJECT

public:
    ListPreviewWindow(PreparedReport report, QString title, bool mayExport, QWidget* parent = nullptr);

    ReportPreview& preview() { return *preview_; }

private:
    void print();
    void exportList(ReportExportFormat format);

    ReportPreview* preview_;
    QString title_;
    bool mayExport_;
};

}  // namespace rezori
