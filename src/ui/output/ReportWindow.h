#pragma once

#include "output/layout/PreparedReport.h"
#include "output/layout/ReportExportFormats.h"
#include "output/print/HospitalSystems.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;

namespace rezori {

class ReportPreview;

// "报告预览": the prepared report with the preview's toolbar, and the
// printing controls: "上传" (to the health-check system or the HIS), "验证"
// (the fee check), the final font size "字号", the positive/negative mark,
// the two yes/no fields of the site, "打印" and "关闭". A thin view: every
// command is a signal its owner answers.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);

    ReportPreview& preview() { return *preview_; }
    void setReport(PreparedReport report);

    void setMarker(const QStringList& items, const QString& current);
    QString marker() const;
    // A yes/no field (0 or 1), shown when `caption` is set.
    void setExField(int field, const std::optional<QString>& caption, std::optional<bool> value);
    std::optional<bool> exField(int field) const;
    void setFontSize(int points);
    void setFeeCheckVisible(bool visible);
    void setPrintEnabled(bool enabled);
    bool printEnabled() const;

signals:
    void printRequested();
    void exportRequested(rezori::ReportExportFormat format);
    void uploadRequested(rezori::HospitalSystems::Return target);
    void feeCheckRequested();
    void fontSizeChosen(int points);
    void markerChosen(const QString& marker);
    void exFieldChosen(int field, bool value);
    void editRequested(int page, QPointF point);
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QComboBox* addChoice(QToolBar* bar, const QString& objectName, QLabel** label);

    ReportPreview* preview_;
    QSpinBox* fontSize_;
    QComboBox* marker_;
    QComboBox* exFields_[2];
    QLabel* exFieldLabels_[2];
    QAction* feeCheck_;
    bool closingSent_ = false;
};

}  // namespace rezori
