#pragma once

#include "record/EntryChoiceLists.h"
#include "record/ExaminationNumber.h"
#include "record/ExaminationSaver.h"
#include "record/OpenExamination.h"
#include "record/PatientTable.h"
#include "record/RoomTargets.h"

#include <QSqlRecord>
#include <functional>
#include <optional>

namespace rezori {

class ServerProcedures;

// What the examination record asks of the main window: the fields and report
// content on screen, and the questions only the user can answer.
class RecordView : public SaveQuestions {
public:
    enum class LeaveChoice { Save, Discard, Cancel };

    virtual PatientFields fields() const = 0;
    virtual void showFields(const PatientFields& fields) = 0;
    virtual void showTexts(const ReportTexts& texts) = 0;
    virtual const ReportContent& content() const = 0;
    // Empties the editors, report slots and image strip for another examination.
    virtual void clearReport() = 0;
    // "病例保存": the open examination has unsaved changes; save, discard or stay?
    virtual LeaveChoice askLeaveUnsaved() = 0;
    // Called after the open examination, its state or the room's targets changed.
    virtual void examinationChanged() = 0;
};

// A patient typed into "新病例".
struct TypedPatient {
    QString name;
    QString sex;
    QString age;
    QString ageUnit;
};

// Everything an examination's life needs from the station.
struct RecordEnvironment {
    const Connection& main;
    const Connection* templates;
    TSystemParams& params;
    const PathMap& paths;
    TSavePath& savePath;
    TLoginQX& login;
    ServerProcedures& procedures;
    QString programDirectory;  // with a trailing separator
    QString room;
    std::function<EntryDefaults()> entryDefaults;  // probe, quality, device and marker of a new examination
    std::function<bool()> checkConnection;     // reconnects the database when needed
};

// The open examination and its life: numbers, creation in each variant,
// opening, holding against other stations, the room's capture and write
// targets, saving, and leaving.
class ExaminationRecord {
public:
    enum class NewExamination {
        CaptureAndWrite,  // "新病例(采集+写报告)"
        WriteOnly,        // "新病例 写报告"
        CaptureOnly,      // "新病例 采集图像": a row for capture, the open examination stays
        KeepTargets,      // "新病例（不改变采集+写报告状态）"
        SamePatient,      // "当前病人再次建新例"
    };
    enum class TargetCommand { CaptureAndWrite, Write, Capture, Neither };

    ExaminationRecord(RecordEnvironment environment, RecordView& view);

    const OpenExamination& examination() const { return examination_; }
    const RecordEnvironment& environment() const { return environment_; }
    Tcsno& numberFormat() { return format_; }

    // The command of each variant; false when refused, cancelled or failed
    // (the user has been told).
    bool createExamination(NewExamination variant);
    // "新病例" without opening: a row for the typed patient with its image
    // folder, last edited in this room, and the room's capture target when
    // `captureTarget`; the open examination stays. The same rights and the
    // same unique-number path as the commands.
    bool createListedExamination(const TypedPatient& patient, bool captureTarget);
    // A new examination whose row `insert` makes (a queue entry's procedure):
    // the rights, the free image folder and the unique number of the
    // commands. `insert` gets the number and the image sub-path and returns
    // false when it declined; then nothing is left behind. Another insert
    // failing on the number is retried with the next number. The new row is
    // last edited in this room; the open examination stays. Returns its id.
    std::optional<int> createExaminationInsertedBy(
        const std::function<bool(const QString& number, const QString& subPath)>& insert);
    // The open examination's images move to another folder (a queue entry's
    // reserved one); the next save stores it.
    void adoptImageSubPath(const QString& subPath);
    // Opens a row for work, saving and leaving the open examination first.
    bool openForWork(int id);
    bool openLast();
    SaveResult save();
    void storeNameNow(const QString& name);
    // The reporting doctor chosen last starts the next new examination.
    void rememberReportingDoctor(const QString& doctor) { examination_.rememberedReportingDoctor = doctor; }
    // The fields or report changed on screen.
    void markChanged();
    // The report was printed: the examination counts as saved, and becomes
    // read-only for users whose printed reports are locked.
    void markPrinted();
    // The lock of printed reports, applied again (the report window opens or closes).
    void applyPrintLock();
    // "报告格式": the layout later saves of this run name.
    void chooseReportFormat(const QString& fileName) { saver_.setReportFormat(fileName); }
    QString reportFormat() const { return saver_.reportFormat(); }

    // The room's targets, for the examination `id` (a row of today's list).
    void applyTargetCommand(TargetCommand command, int id);
    std::optional<RoomTarget> captureTarget() const;
    std::optional<RoomTarget> writeTarget() const;
    // The local image folder of a target; empty when its row has no image path.
    QString targetFolder(const RoomTarget& target) const;
    // The captured images ("c*.jpg") in a target's folder, counted on disk.
    int imageCount(const RoomTarget& target) const;
    // "清除本诊室写采状态": clears both marks of the room's examinations.
    void clearRoomMarks();
    DayRange todaysRange() const;

    // Who else holds the open examination, for the lock pane.
    std::optional<QString> heldByOther() const;
    // Releases a hold left by a station that crashed (needs B_SysSetup).
    bool releaseStaleHold();
    bool forbidsSwitchTo(const QString& chosenNumber) const;
    // After a switch of user the open examination belongs to the new user.
    void userSwitched();

    // At exit.
    void releaseHeldExamination();
    void deleteEmptyExaminations();

    // The window caption while an examination is open.
    QString caption(const QString& brandingCaption) const;
    // ClearEntryFields: the entry values of a fresh examination.
    PatientFields clearedFields() const;

    // This user in this room, as holds and conditional writes name them.
    Holder holder() const;
    // The local folders of an examination's stored sub-paths.
    ExaminationFolders foldersOf(const QString& imageSubPath, const QString& recordingSubPath) const;

private:
    bool leaveOpenExamination();
    bool mayCreate();
    NewExaminationRow newRow(const QString& name, const QString& subPath) const;
    std::optional<std::pair<int, QString>> insertWithNewNumber(NewExaminationRow row);
    // Inserts through `insert` (the new row's id, nullopt when it declined)
    // under the next free number.
    std::optional<std::pair<int, QString>> insertWithNewNumber(
        const std::function<std::optional<int>(const QString& number, const QDateTime& now)>& insert);
    // A free image sub-path, or nullopt when none could be drawn (told).
    std::optional<QString> drawImageSubPath(const QString& prefix, const QDateTime& created);
    bool createForWork(NewExamination variant);
    bool createForCapture(NewExamination variant);
    void load(const QSqlRecord& row);
    bool applyPrintedState();

    RecordEnvironment environment_;
    RecordView& view_;
    ExaminationSaver saver_;
    Tcsno format_;
    OpenExamination examination_;
};

}  // namespace rezori
