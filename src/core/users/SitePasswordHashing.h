#pragma once

#include <QString>

namespace rezori {

class Connection;

// Whether the site keeps its users' passwords as hashes: the site parameter
// "密码加密存储" ("是" when on). A database this program creates starts with
// it on. A Windows site's database has no such row: its passwords stay as
// the Windows stations read and compare them (checked, never rewritten) until
// the administrator, once every room has moved, converts them all at once,
// which turns it on.
extern const QString kPasswordHashingParameter;

bool sitePasswordHashing(const Connection& connection);
void setSitePasswordHashing(const Connection& connection, bool on);

// What the administrator is told at each start while it is off.
QString passwordHashingOffWarning();

}  // namespace rezori
