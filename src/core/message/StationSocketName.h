#pragma once

#include <QString>

namespace rezori {

// The name of the station's message socket: "rezorius-" and 16 hex digits
// of the SHA-1 of the station folder's path. Stable across runs and short
// enough for the 108-byte limit of a socket path; the workstation and every
// sender compute it from the same folder.
QString socketNameForStation(const QString& stationFolder);

}  // namespace rezori
