#pragma once

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace rezori {

class Connection;

// A new examination row.
struct NewExaminationRow {
    QString csid;
    QString name;
    QString workRoomName;
    QString imagePath;
    QDateTime examinationDate;
    QString examiningDoctor;
    QString reportingDoctor;
    QString deviceModel;
    bool repeatExamination = false;  // DoubleCheck
};

// The release state a save checks against the edit time limit.
struct ReportRelease {
    bool released = false;
    QDateTime examinationDate;
};

// The `patient` rows of examinations: creating, loading, holding and the
// small updates of the record's life. Rows are found by their id; the
// examination number is a value of the row.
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

    // Holding against other stations: one conditional update whose affected
    // rows decide. A user holds a row that is free or already theirs.
    bool hold(int id, const QString& user) const;
    // Releases the row when this user holds it (or it is free).
    void release(int id, const QString& user) const;
    // Releases whoever holds it: a hold left by a station that crashed.
    void releaseAnyHold(int id) const;
    // Hands a held row to another user (switching user).
    void handOver(int id, const QString& newUser) const;
    // The name of another user holding the row; nullopt when free or ours.
    std::optional<QString> heldByOther(int id, const QString& user) const;

    void markLastEdit(int id, const QString& room, const QDateTime& when) const;
    int printedCount(int id) const;
    ReportRelease reportRelease(int id) const;
    void storeName(int id, const QString& name) const;
    void storeImagePath(int id, const QString& imagePath) const;
    void storeSavedBy(int id, const QString& userNumber) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
