#pragma once

#include <QString>

namespace rezori {

// The path of the station's message socket: "rezorius-" and 16 hex digits
// of the SHA-1 of the station folder's path, in a folder private to its
// user: the station's "run" folder, or, when the station's path is too long
// for a socket, the session's runtime folder, else a folder made with a
// random name in the temporary folder, whose path the "run" folder keeps.
// Stable across runs; the workstation and every sender compute it from the
// same folder. Empty when no private folder can be had.
QString socketNameForStation(const QString& stationFolder);

}  // namespace rezori
