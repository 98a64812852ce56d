#pragma once

#include <QtGlobal>

namespace rezori {

// Whether the process at the other end of a connected local socket runs as
// this process's user (SO_PEERCRED). False when it cannot be told.
bool isPeerOfSameUser(qintptr socketDescriptor);

}  // namespace rezori
