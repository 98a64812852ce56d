#pragma once

#include "registration/queue/QueueEntryTable.h"

namespace rezori {

class Connection;

// The queue-state commands of a waiting list's context menu.
enum class EntryOperation {
    Accept,  // 受理: accepted by this room, call finished
    Pause,  // 暂停: this room keeps it, waiting for a call
    Delete,  // 删除: finished, handled by room 0 so no room lists it
    Requeue,  // 排队: waiting for every room again
};

// Sets the entry's queue state (sp_Queue_Change_PaiDuiStatus) and its call
// state and handling room as the operation says, in one transaction. A
// station whose room is unknown may only put entries back (Requeue): the
// others would record room −1, which hands the entry to every room.
ClaimResult applyEntryOperation(const Connection& connection, EntryOperation operation, int entryId, int ownRoom);

// A remark puts the entry back to waiting for every room; an empty remark
// (blank after trimming) changes nothing and returns false.
bool remarkEntry(const Connection& connection, int entryId, const QString& remark);

}  // namespace rezori
