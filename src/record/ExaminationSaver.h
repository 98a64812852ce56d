#pragma once

#include "record/EditTimeLimit.h"
#include "record/ExaminationFolders.h"
#include "record/OpenExamination.h"
#include "record/PatientFields.h"
#include "record/ReportContent.h"

#include <QString>
#include <optional>

namespace rezori {

class Connection;
class PathMap;
class TSystemParams;
struct TLoginQX;
struct TSavePath;

// The questions and messages of a save, answered by the window (or a test).
class SaveQuestions {
public:
    virtual ~SaveQuestions() = default;

    // "管理员提示": the released report is beyond the edit time limit; go on?
    virtual bool continueBeyondEditLimit(int limitMinutes) = 0;
    // The administrator password of the user ("报告修改授权").
    virtual bool administratorPasswordAccepted() = 0;
    // "补扫申请单": scan the missing paper request form now?
    virtual bool scanMissingRequestForm(const QString& number, const QString& name, const QString& sex) = 0;
    // "申请单扫描": has the request form been scanned?
    virtual bool requestFormScanned() = 0;
    virtual void tell(const QString& title, const QString& message) = 0;
};

// What a save works with, besides the open examination.
struct SaveEnvironment {
    const Connection& main;
    const Connection* templates;  // for remembering clinical diagnoses; may be null
    TSystemParams& params;
    const PathMap& paths;
    TSavePath& savePath;
    const TLoginQX& login;
    QString programDirectory;  // with a trailing separator
    QString room;
    QString defaultDeviceModel;
};

enum class SaveOutcome {
    Saved,
    NothingToSave,  // no examination number in the field
    Refused,        // a rule refused it; the user has been told why
    Failed,         // the database or a file failed; the user has been told
    // The row is saved but the report pictures were not written; the user
    // has been told. The examination stays unsaved for leaving and printing.
    SavedWithoutPictures,
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    bool entryReadOnly = false;  // the doctor check failed: entry is read-only

    // The row is written (the pictures may have failed).
    bool saved() const { return outcome == SaveOutcome::Saved || outcome == SaveOutcome::SavedWithoutPictures; }
    // Refused, failed, or saved without its pictures: whatever waited for the
    // save (leaving the examination, printing) stops.
    bool unfinished() const { return outcome != SaveOutcome::Saved && outcome != SaveOutcome::NothingToSave; }
};

// Saving the open examination into its row and its image folder. The row is
// found by the open examination's id; a changed number is a rename checked
// against the other rows. A save reads what it checks in one statement and
// writes the row in one UPDATE that applies only while the row is free or
// this station's. Every refusal comes before anything is written: a refused
// or failed save leaves row and files as they were.
class ExaminationSaver {
public:
    ExaminationSaver(SaveEnvironment environment, SaveQuestions& questions)
        : environment_(std::move(environment)), questions_(questions)
    {
    }

    // The fields may be completed by the save (an empty name becomes
    // "未命名", the reporting doctor and device defaults, the green channel's
    // identifiers); the caller shows them again.
    SaveResult SaveExamination(OpenExamination& examination, PatientFields& fields, const ReportContent& content);

    // StoreNameNow: the name is stored as soon as the name field is left.
    void StoreNameNow(const OpenExamination& examination, const QString& name);

    // The report layout chosen for this run ("报告格式"); until one is
    // chosen, the station's default layout.
    void setReportFormat(const QString& fileName) { reportFormat_ = fileName; }
    QString reportFormat() const;

private:
    bool editRulesAllow(const ReportRelease& release);
    // The request form's scanned state to store, when the reminder asked.
    std::optional<bool> remindRequestForm(const OpenExamination& examination, const PatientFields& fields, bool scanned);
    ExaminationFolders foldersOf(const OpenExamination& examination) const;
    std::optional<QString> invalidInput(const OpenExamination& examination, const PatientFields& fields,
        const ReportContent& content) const;
    void writeReportImages(const ExaminationFolders& folders, const ReportContent& content) const;
    void rememberLookups(const PatientFields& fields) const;

    SaveEnvironment environment_;
    std::optional<QString> reportFormat_;
    SaveQuestions& questions_;
};

}  // namespace rezori
