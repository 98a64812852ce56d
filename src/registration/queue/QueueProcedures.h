#pragma once

#include <QString>
#include <memory>

namespace rezori {

class Connection;

// What sp_HjTo_Patient needs besides the entry: the new examination's
// number, doctors, room, report format, image folder and status flags.
struct ExaminationFromEntry {
    int entryId = 0;
    QString accessionNumber;  // @uaccnu, the new csid
    QString doctor;  // @doctor, the examining doctor
    QString reportDoctor;  // @baogaodoc
    int captureStatus = 0;  // @capReportstatus
    int reportStatus = 0;  // @WeriteReportStatus
    QString workRoomName;  // @WorkRoomName
    QString reportFormat;  // @rep_format
    QString imagePath;  // @imagepath, relative to the image root
};

// The queue's four procedures. On SQL Server the site's procedures are
// called by name with the parameters the triage side defines; on PostgreSQL
// and SQLite the program's own implementation has the same effect.
// Failures throw Error(Database); ids are integers, so no text of an entry
// reaches a statement unbound.
class QueueProcedures {
public:
    virtual ~QueueProcedures() = default;

    static std::unique_ptr<QueueProcedures> forConnection(const Connection& connection);

    // The entry's PDStatite becomes `state`; LastEditDate is now.
    virtual void sp_Queue_Change_PaiDuiStatus(const QString& state, int entryId) const = 0;
    // The entry waits again in its queue: "排队中", call state 0, no handling
    // room. Its queue, number, priority and remark stay.
    virtual void sp_RePaiDui(int entryId) const = 0;
    // The entry's priority becomes the one named by the part of `name` after
    // its first "-" (all of it without one). An unknown name changes nothing
    // and throws Error(InvalidArgument) "优先级名不存在".
    virtual void sp_queue_ChangYouXianJI(const QString& name, int entryId) const = 0;
    // Creates the examination row of an entry; see docs/ARCHITECTURE.md for
    // which entry column fills which patient column. An unknown entry throws
    // Error(InvalidArgument).
    virtual void sp_HjTo_Patient(const ExaminationFromEntry& examination) const = 0;
};

// The priority name a change looks up: the part after the first "-".
QString priorityLookupName(const QString& name);

}  // namespace rezori
