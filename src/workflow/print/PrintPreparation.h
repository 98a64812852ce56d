#pragma once

#include "output/layout/LayoutModel.h"
#include "output/layout/PreparedReport.h"
#include "output/layout/ReportFields.h"
#include "output/print/HospitalSystems.h"
#include "output/print/PrintAction.h"

#include <QString>

#include <optional>
#include <vector>

namespace rezori {

class Connection;
class ExaminationRecord;
class PrintQuestions;
class TSystemParams;
struct PatientFields;

// One of the report window's yes/no fields: its caption on this station and
// the value the row holds (none when unset or unreadable).
struct ShownExField {
    int field = 0;
    QString caption;
    std::optional<bool> value;
};

// The open examination's report between "打印预览" and the printer: the
// stored row loaded by id and laid out through its layout, the fee-check
// gate in front of the printer, the returns to the hospital's systems on
// preview, and the preview's mark and yes/no fields written to the row.
class PrintPreparation {
public:
    PrintPreparation(TSystemParams& params, QString programDirectory);

    // Loads the examination's stored row and prepares its report; false when
    // the row is gone or cannot be read (the user has been told). With a
    // fee-check gate, printing waits for the fee-check program's answer.
    bool prepare(const ExaminationRecord& record, PrintQuestions& questions);

    const PreparedReport& report() const { return prepared_; }
    // The prepared pages, for an edit before printing.
    PreparedReport& report() { return prepared_; }
    // The examination the report was prepared for, with the row's marks.
    const PrintJob& job() const { return job_; }
    // The file name an export suggests.
    const QString& exportName() const { return exportName_; }
    // The report text's font size ("MemoSJ"); the pages are prepared again.
    void setFontSize(int points);
    // The row names no request form's items (HisItemId empty or "0").
    bool lacksRequestItems() const;

    // The yes/no fields the station shows, read from the row.
    std::vector<ShownExField> exFields(const Connection& main) const;
    void storeMarker(const Connection& main, const QString& marker) const;
    void storeExField(const Connection& main, int field, bool value) const;

    bool feeGate() const;
    bool printAllowed() const { return printAllowed_; }
    // Asks the fee-check program about the patient on screen; printing waits
    // for its answer. Returns why the request did not reach it.
    std::optional<QString> requestFeeCheck(const PatientFields& fields);
    // The fee-check program's answer; without a gate it changes nothing.
    void feeCheckAnswered(bool allowed);

    // Returns the report to the hospital's systems the station returns it to
    // on preview; each failure is told and logged.
    void returnOnPreview(HospitalSystems& hospital, PrintQuestions& questions) const;

    // "打印" of the prepared report with the window's marks; refused without
    // asking the printer while the fee-check gate holds it back.
    PrintResult print(const PrintJob& job, const PrintEnvironment& environment) const;

private:
    TSystemParams& params_;
    QString programDirectory_;
    Layout layout_;
    ReportFields fields_;
    PreparedReport prepared_;
    PrintJob job_;
    QString exportName_;
    QString hisItem_;
    bool printAllowed_ = true;
};

}  // namespace rezori
