/*
 * Maps each EntryOperation to a row of kSteps, which gives the queue-state text for
 * sp_Queue_Change_PaiDuiStatus, the call state and which room to record. Both writes are applied
 * in one transaction. remarkEntry writes a remark and then puts the entry back through requeue in
 * the same way.
 */
#include "registration/queue/QueueEntryOperations.h"

#include "registration/queue/QueueProcedures.h"

#include "core/database/Transaction.h"

namespace rezori {

namespace {

struct OperationSteps {
    EntryOperation operation;
    const char* queueState;
    CallState callState;
    // Own records the caller's room, Zero records room 0, and None records -1.
    enum Room { Own, None, Zero } room;
};

constexpr OperationSteps kSteps[] = {
    {EntryOperation::Accept, "受理", CallState::Finished, OperationSteps::Own},
    {EntryOperation::Pause, "暂停", CallState::Waiting, OperationSteps::Own},
    {EntryOperation::Delete, "删除", CallState::Finished, OperationSteps::Zero},
    {EntryOperation::Requeue, "排队中", CallState::Waiting, OperationSteps::None},
};

void requeue(const Connection& connection, int entryId)
{
    QueueProcedures::forConnection(connection)->sp_Queue_Change_PaiDuiStatus(QStringLiteral("排队中"), entryId);
    QueueEntryTable(connection).setCallState(entryId, CallState::Waiting, -1);
}

}  // namespace

ClaimResult applyEntryOperation(const Connection& connection, EntryOperation operation, int entryId, int ownRoom)
{
    const OperationSteps* steps = nullptr;
    for (const OperationSteps& candidate : kSteps) {
        if (candidate.operation == operation)
            steps = &candidate;
    }
    // Only the Own steps, Accept and Pause, need a known room; Delete and Requeue work without
    // one.
    if (steps->room == OperationSteps::Own && ownRoom < 0)
        return {false, unknownRoomMessage()};
    // Example: Delete records 0 whatever ownRoom is, and Requeue records -1.
    const int room = steps->room == OperationSteps::Own ? ownRoom : steps->room == OperationSteps::Zero ? 0 : -1;
    Transaction transaction(connection);
    QueueProcedures::forConnection(connection)
        ->sp_Queue_Change_PaiDuiStatus(QString::fromUtf8(steps->queueState), entryId);
    QueueEntryTable(connection).setCallState(entryId, steps->callState, room);
    transaction.commit();
    return {true, {}};
}

bool remarkEntry(const Connection& connection, int entryId, const QString& remark)
{
    if (remark.trimmed().isEmpty())
        return false;
    Transaction transaction(connection);
    QueueEntryTable(connection).setRemark(entryId, remark);
    // requeue runs inside the remark's transaction, so the remark and the state change commit
    // together.
    requeue(connection, entryId);
    transaction.commit();
    return true;
}

}  // namespace rezori
