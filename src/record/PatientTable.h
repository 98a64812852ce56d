#pragma once

#include "record/EditTimeLimit.h"
#include "record/ExaminationColumns.h"
#include "record/RoomTargets.h"

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace rezori {

class Connection;

// A new examination row.
struct NewExaminationRow {
    QString csid;
    QString name;
    QString sex;
    QString age;
    QString ageUnit;
    QString workRoomName;
    QString imagePath;
    QDateTime examinationDate;
    QString examiningDoctor;
    QString reportingDoctor;
    QString deviceModel;
    bool repeatExamination = false;  // DoubleCheck
};

// The criteria of the quick list: examinations of a day range, with the
// name, age and sex when given, of one room unless the room is empty.
struct QuickListCriteria {
    QDate from;
    QDate to;
    QString name;
    QString age;
    QString sex;
    QString room;
};

// Who holds an examination: the user's name in DOCuser (Windows stations
// read and compare it) and the room in LastEditRoom. The same name in
// another room is another holder.
struct Holder {
    QString user;
    QString room;
};

// What a save checks before it writes, read in one statement.
struct SaveCheck {
    ReportRelease release;
    bool requestFormScanned = false;  // SQDScaned
    QString examiningDoctor;          // jianchadoc as stored
    std::optional<QString> otherHolder;
};

// A row a room may delete as empty: unnamed, without findings or conclusion,
// never printed and held by nobody, as the database holds it.
struct EmptyCandidate {
    int id = 0;
    QString imagePath;
};

// A room's capture or write mark on a row: the room last editing it and when.
struct TargetLock {
    QString room;  // LastEditRoom
    QDateTime lastEdit;  // LastEditDate

    // "要打开的病人被锁定，锁信信息-诊室：<room> ,最后修改时间:<when>"
    QString message() const;
};

// The only place that speaks SQL about `patient` rows. Rows are found by
// their id; the examination number is a value of the row (looking one up by
// its number is the only exception).
class PatientTable {
public:
    explicit PatientTable(const Connection& connection) : connection_(connection) { }

    // Inserts the row and returns its id. Throws Error(DuplicateKey) when the
    // number exists.
    int insert(const NewExaminationRow& row) const;

    std::optional<QSqlRecord> loadById(int id) const;
    std::optional<QSqlRecord> loadByNumber(const QString& csid) const;
    std::optional<QSqlRecord> loadNewest() const;
    // The id of another row with this number, if any.
    std::optional<int> otherRowWithNumber(const QString& csid, int exceptId) const;
    // Whether a row stores this image sub-path, alone or after the server
    // image root.
    bool storesImagePath(const QString& subPath, const QString& serverRoot) const;

    // Holding against other stations: one conditional update whose affected
    // rows decide. A holder holds a row that is free or already theirs; the
    // hold marks the row as last edited in the holder's room now.
    bool hold(int id, const Holder& holder) const;
    // Releases the row when this holder holds it (or it is free).
    void release(int id, const Holder& holder) const;
    // Releases whoever holds it: a hold left by a station that crashed.
    void releaseAnyHold(int id) const;
    // Hands a held row to another user (switching user).
    void handOver(int id, const QString& newUser) const;
    // Who else holds the row ("name", or "name (room)" for the same name in
    // another room); nullopt when free or ours.
    std::optional<QString> heldByOther(int id, const Holder& holder) const;

    // The save's one read; nullopt when the row is gone.
    std::optional<SaveCheck> saveCheck(int id, const Holder& holder) const;
    // The save's one write: the columns, who saved it and the last edit, in
    // one UPDATE that only applies while the row is free or the holder's.
    // False when it did not apply (the row is gone or held by another).
    bool write(int id, const Holder& holder, const SaveColumns& columns) const;
    // The name stored as soon as it is typed, on the same condition.
    bool storeName(int id, const Holder& holder, const QString& name) const;

    void markLastEdit(int id, const QString& room, const QDateTime& when) const;
    // SQDScaned of a taken-over registration's examination.
    void storeRequestFormScanned(int id, bool scanned) const;

    // The today's list: `selectPart` ("select … from patient", checked by its
    // caller) with the room, the days and, for "未打印", DoubleCheck, newest first.
    QList<QSqlRecord> todayList(
        const QString& selectPart, const QString& room, const DayRange& days, bool unprintedOnly) const;
    // The quick list, by number, newest first.
    QList<QSqlRecord> quickList(const QuickListCriteria& criteria) const;
    int printedCount(int id) const;

    // Printing: the count raised on exactly one row (throws Error(Database)
    // otherwise), the finished state, and the preview's marks.
    void countPrint(int id) const;
    void markReportFinished(int id) const;
    void storeMarker(int id, const QString& marker) const;
    void storeExField(int id, int field, bool value) const;
    std::optional<bool> readExField(int id, int field) const;

    // The capture and write marks of a room's recent examinations
    // (LastEditRoom and LastEditDate within the days).
    void clearMarks(RoomMark mark, const QString& room, const DayRange& days, int exceptId) const;
    void setMark(RoomMark mark, int id) const;
    std::optional<RoomTarget> markedRow(RoomMark mark, const QString& room, const DayRange& days) const;
    // Both marks of every examination last edited in the room.
    void clearRoomMarks(const QString& room) const;

    // The capture or write mark a room holds on the row of this number
    // (capReportstatus + WeriteReportStatus > 0); nullopt when unmarked.
    std::optional<TargetLock> targetLock(const QString& csid) const;
    // Deletes an examination no room marks as its target and nobody but the
    // holder holds, in one statement; false when it did not apply.
    bool deleteUnlocked(int id, const Holder& holder) const;
    // Lifts the edit-time limit of a released report ("reportstate=0");
    // false when no row has the number.
    bool reopenReport(const QString& csid) const;

    // Empty examinations: the candidates of a room, and the delete that
    // checks every emptiness condition again in its statement.
    QList<EmptyCandidate> emptyCandidates(const QString& room, const DayRange& days) const;
    bool deleteIfEmpty(int id) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
