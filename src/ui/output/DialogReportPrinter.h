#pragma once

#include "output/layout/ReportPrinter.h"

class QWidget;

namespace rezori {

// The workstation's printer: straight to the CUPS queue, or through the
// printer dialog first when the request asks for it or the station has no
// default queue (a cancelled dialog is a job not taken, with no error).
class DialogReportPrinter final : public ReportPrinter {
public:
    explicit DialogReportPrinter(QWidget* parent) : parent_(parent) {}

    bool print(const PreparedReport& report, const PrintRequest& request) override;
    QString errorMessage() const override { return errorMessage_; }

private:
    QWidget* parent_;
    QString errorMessage_;
};

}  // namespace rezori
