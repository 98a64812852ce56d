#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace rezori {

class Connection;

// Call states of an entry (hjstate).
enum class CallState { Waiting = 0, Calling = 1, Finished = 2 };

// The answer to a claim on an entry: taken, or why not, in the words shown
// to the user.
struct ClaimResult {
    bool claimed = false;
    QString message;
};

// The only place that speaks SQL about Queue_ZiDuiLie rows. Entries are
// inserted by the triage side (or rezori-admin); the stations claim them,
// change their call state, remark and queue. Rooms are queue_room ids; −1
// is "no room".
class QueueEntryTable {
public:
    explicit QueueEntryTable(const Connection& connection) : connection_(connection) { }

    // A waiting entry (排队中) that no other room handles becomes "being
    // called" by `ownRoom`, in one conditional update: of two rooms calling
    // at once exactly one wins. The loser learns which room has it.
    ClaimResult claimCall(int entryId, int ownRoom) const;
    // The same claim for turning the entry into an examination: the entry
    // becomes accepted (受理, call finished) by `ownRoom`. Run it in the
    // transaction that creates the examination, so that two clicks or two
    // rooms never make two examinations of one entry.
    ClaimResult claimArrival(int entryId, int ownRoom) const;

    void setCallState(int entryId, CallState state, int handlingRoom) const;
    // The remark, and the entry is free for every room again.
    void setRemark(int entryId, const QString& remark) const;
    // Moves the entry to another queue with another priority; its queue
    // number stays and zhuanZhenState becomes 1.
    void refer(int entryId, int queueId, int priorityId) const;

    // The entry's row (every column); nullopt when there is no such entry.
    std::optional<QSqlRecord> row(int entryId) const;

    // The image folder stored for the entry (empty when none); nullopt when
    // there is no such entry.
    std::optional<QString> subImagePath(int entryId) const;
    // Stores the folder unless the entry has one already (another room may
    // have been first); returns the folder the entry has now.
    QString storeSubImagePath(int entryId, const QString& folder) const;

    // Adds an entry from column values given by name, waiting (排队中, call
    // state 0, no handling room) unless the values say otherwise; returns its
    // ZDLID. Names must be the table's.
    int insertWaiting(const QList<std::pair<QString, QVariant>>& values) const;

private:
    ClaimResult refusal(int entryId, int ownRoom) const;

    const Connection& connection_;
};

// A station whose room is unknown may not take entries: calls and arrivals
// record the handling room, and −1 would hand the entry back to everybody.
QString unknownRoomMessage();

}  // namespace rezori
