/*
 * Turns a registration row into a new examination. takeOver creates the examination, copies the
 * row's columns into the view's fields through kCopiedColumns, and saves. Only after a finished
 * save does it set the registration's state to 2, store the scanned flag, log, and look up the
 * request form. Errors from those database steps are caught, logged, and returned as Failed.
 */
#include "workflow/registration/RegistrationTakeOver.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "record/ExaminationRecord.h"
#include "record/PatientTable.h"
#include "registration/QuickListCopy.h"
#include "registration/RegistrationProcedures.h"
#include "registration/RequestForms.h"

namespace rezori {

namespace {

// The registration's columns and the entry fields they go into.
struct CopiedColumn {
    const char* column;
    // A pointer to member lets one loop fill every field from its column.
    QString PatientFields::*field;
};

// Every pair is copied as trimmed text; a column absent from the row yields an empty string, which
// overwrites the field. "accnu" also serves below as the accession number.
const CopiedColumn kCopiedColumns[] = {
    {"brxm", &PatientFields::name},
    {"sex", &PatientFields::sex},
    {"age", &PatientFields::age},
    {"ageUnit", &PatientFields::ageUnit},
    {"SQ_item", &PatientFields::examItemName},
    {"SQ_itemDM", &PatientFields::hisItem},
    {"PatientID", &PatientFields::patientId},
    {"BingQu", &PatientFields::ward},
    {"Bed_hao", &PatientFields::bed},
    {"idcardno", &PatientFields::idCard},
    {"sq_keshi", &PatientFields::department},
    {"sq_doctor", &PatientFields::requestingDoctor},
    {"lczd", &PatientFields::clinicalDiagnosis},
    {"phone", &PatientFields::telephone},
    {"address", &PatientFields::address},
    {"ybkh", &PatientFields::socialInsurance},
    {"FullHisNo", &PatientFields::hisNumber},
    {"accnu", &PatientFields::auxiliaryDiagnosis},
};

QString text(const QSqlRecord& row, const char* column)
{
    const int index = row.indexOf(QString::fromLatin1(column));
    // A missing column gives an empty string instead of an invalid value.
    return index < 0 ? QString() : row.value(index).toString().trimmed();
}

}  // namespace

TakeOverResult RegistrationTakeOver::takeOver(const QSqlRecord& registration)
{
    TakeOverResult result;
    // A refused creation returns the default outcome NotCreated, and the fields are untouched.
    if (!record_.createExamination(ExaminationRecord::NewExamination::CaptureAndWrite))
        return result;

    PatientFields fields = view_.fields();
    for (const CopiedColumn& copied : kCopiedColumns)
        fields.*copied.field = text(registration, copied.column);
    // The patient source is set from PatientFrom through setPatientSource, outside the table.
    setPatientSource(text(registration, "PatientFrom"), fields);
    view_.showFields(fields);
    record_.markChanged();
    // An unfinished save returns NotSaved before any registration change.
    if (record_.save().unfinished()) {
        result.outcome = TakeOverResult::Outcome::NotSaved;
        return result;
    }

    const QString accessionNumber = text(registration, "accnu");
    const int index = registration.indexOf(QStringLiteral("SqdScaned"));
    // A missing or null SqdScaned counts as not scanned.
    const bool scanned = index >= 0 && !registration.isNull(index) && registration.value(index).toBool();
    const OpenExamination& opened = record_.examination();
    try {
        const auto& main = record_.environment().main;
        RegistrationProcedures::forConnection(main)->sp_ChangeDengJiState(accessionNumber, 2);
        PatientTable(main).storeRequestFormScanned(opened.id, scanned);
        WriteLog(QStringLiteral("登记列表"), QStringLiteral("登记 %1 转为病例 %2").arg(accessionNumber, opened.number));
        // Without a number, requestForm stays nullopt.
        if (!opened.number.isEmpty())
            result.requestForm = RequestForms(main, paths_).examinationForm(opened.number);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("登记列表"), e.message());
        result.outcome = TakeOverResult::Outcome::Failed;
        result.message = e.message();
        return result;
    }
    result.outcome = TakeOverResult::Outcome::Done;
    return result;
}

}  // namespace rezori
