/*
 * Runs the room claim and sp_HjTo_Patient on one Transaction and commits only after both have run.
 * A lost claim returns before the procedure is called and before any commit.
 */
#include "registration/queue/QueueArrival.h"

#include "core/database/Transaction.h"

namespace rezori {

ClaimResult acceptArrival(const Connection& connection, int ownRoom, const ExaminationFromEntry& examination)
{
    Transaction transaction(connection);
    const ClaimResult claim = QueueEntryTable(connection).claimArrival(examination.entryId, ownRoom);
    if (!claim.claimed)
        return claim;
    QueueProcedures::forConnection(connection)->sp_HjTo_Patient(examination);
    transaction.commit();
    return claim;
}

}  // namespace rezori
