#pragma once

#include <QString>

namespace rezori {

class Connection;
struct TLoginQX;

// "同步InterFace_itemFee表中的项目到RidizuZozoda脏器列表1中去": every item that
// has fee lines (Interface_Free) becomes a part of the organ table, named
// after the item, coded with its item id and costing the sum of its fee
// lines; a part that already has the code is renamed and repriced instead.
// Changes the shared organ table, so it needs the template-editing right.
enum class OrganSyncOutcome { Synced, Refused };

// Reads the items from the main database and writes the organ table of the
// template database in one transaction. Throws Error(Database) on failure.
OrganSyncOutcome copyHisItemsToOrgans(const Connection& main, const Connection& templates, const TLoginQX& user);

// "同步成功", or the refusal for a user without the right.
QString organSyncMessage(OrganSyncOutcome outcome);

}  // namespace rezori
