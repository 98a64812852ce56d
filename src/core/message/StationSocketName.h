#pragma once

#include <QString>

namespace rezori {

// The path of the station's message socket: "rezorius-" and 16 hex digits
// of the SHA-1 of the station folder's path, in the station's "run" folder
// (private to its user; the session's runtime folder when the station's path
// is too long for a socket). Stable across runs; the workstation and every
// sender compute it from the same folder.
QString socketNameForStation(const QString& stationFolder);

}  // namespace rezori
