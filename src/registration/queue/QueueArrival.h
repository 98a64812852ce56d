#pragma once

#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueueProcedures.h"

namespace rezori {

class Connection;

// Turns a waiting entry into an examination in one transaction: the entry
// is claimed for `ownRoom` (accepted, call finished) and only when that
// claim wins is the patient row created by sp_HjTo_Patient. A lost claim
// changes nothing and says why; a failing procedure rolls the claim back
// and throws.
ClaimResult acceptArrival(const Connection& connection, int ownRoom, const ExaminationFromEntry& examination);

}  // namespace rezori
