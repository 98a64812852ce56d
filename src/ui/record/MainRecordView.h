#pragma once

#include "record/ExaminationRecord.h"

#include <functional>

class QWidget;

namespace rezori {

class PatientPage;
class ReportPage;
class StripAndSlots;
class MeasurementPage;

// The main window as the examination record sees it: the patient page, the
// report page, the image strip with the report slots, and message boxes for
// the record's questions.
class MainRecordView : public RecordView {
public:
    MainRecordView(QWidget& window, PatientPage& patient, ReportPage& report, StripAndSlots& images);

    // The capture page's measurements, kept with the examination in `folder`
    // (its image folder).
    void setMeasurementPage(MeasurementPage* page, std::function<QString()> folder);

    // Called when the examination or its state changed (caption, panes, actions).
    void setChangedHandler(std::function<void()> handler) { changedHandler_ = std::move(handler); }
    // Asks the logged-in user's administrator password.
    void setPasswordCheck(std::function<bool()> check) { passwordCheck_ = std::move(check); }
    // While the auto-save timer saves, a message it already showed is only logged.
    void setAutoSaving(bool autoSaving) { autoSaving_ = autoSaving; }

    PatientFields fields() const override;
    void showFields(const PatientFields& fields) override;
    void showTexts(const ReportTexts& texts) override;
    const ReportContent& content() const override { return content_; }
    void clearReport() override;
    LeaveChoice askLeaveUnsaved() override;
    void examinationChanged() override;

    bool continueBeyondEditLimit(int limitMinutes) override;
    bool administratorPasswordAccepted() override;
    bool scanMissingRequestForm(const QString& number, const QString& name, const QString& sex) override;
    bool requestFormScanned() override;
    void tell(const QString& title, const QString& message) override;

private:
    // The report as the windows hold it: the editors, the report slots and
    // the image strip.
    class WindowContent : public ReportContent {
    public:
        WindowContent(ReportPage& report, StripAndSlots& images) : report_(report), images_(images) { }
        ReportTexts texts() const override;
        void writeMeasurementFiles(const QString& folder) const override;
        std::array<QImage, 6> reportSlots() const override;
        int stripImageCount() const override;
        QStringList filesMarkedForDeletion() const override;

    private:
        ReportPage& report_;
        StripAndSlots& images_;
        MeasurementPage* measurement_ = nullptr;
        friend class MainRecordView;
    };

    QWidget& window_;
    PatientPage& patient_;
    ReportPage& report_;
    StripAndSlots& images_;
    WindowContent content_;
    std::function<QString()> measurementFolder_;
    std::function<void()> changedHandler_;
    std::function<bool()> passwordCheck_;
    bool autoSaving_ = false;
    QString lastAutoSaveMessage_;
};

}  // namespace rezori
