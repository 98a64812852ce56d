#pragma once

#include "output/layout/ReportPrinter.h"

class QWidget;

namespace rezori {

// The workstation's printer: straight to the CUPS queue, or through the
// printer dialog first when the request asks for it or the station has no
// default queue (a cancelled dialog is a job not taken, with no error).
class DialogReportPrinter final : public ReportPrinter {
public:
    explicit DialogReportPrinter(QWidget* parent);

    bool print(const PreparedReport& report, const PrintRequest& request) override;
    QString errorMessage() const override { return errorMessage_; }
    QString plannedQueue(const PrintRequest& request) const override;
    QString handedQueue() const override { return handedQueue_; }
    std::shared_ptr<PrintServer> server() const override { return server_; }

private:
    // The dialog chooses: asked for, or the station has no default queue.
    static bool dialogChooses(const PrintRequest& request);

    QWidget* parent_;
    std::shared_ptr<PrintServer> server_;
    QString errorMessage_;
    QString handedQueue_;
};

}  // namespace rezori
