#pragma once

#include <QString>

namespace rezori::reliability {

// Saves examinations every 200 ms while the connection watchdog probes the
// database server's port, as a station does while the doctor works. When the
// watchdog reports the server gone, its message is printed, the station ends
// in order (a last save tried, the held examination released when it can
// be) and the call returns 3; it returns 0 when `seconds` pass first.
int runSavesUnderWatchdog(const QString& database, const QString& folder, const QString& journal, int seconds);

}  // namespace rezori::reliability
