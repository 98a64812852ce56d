#pragma once

namespace rezori {

class PathMap;
class TSystemParams;

// The storage share of "/config/ServerStore". Windows stations mapped it with
// "net use" at start; on Linux the share is mounted by the system (fstab or
// autofs) and reached through the path map, so the program only checks that
// the share's local folder is reachable and logs the result. The share's user
// and password keys are kept for Windows stations and never used or logged
// here. Returns whether the folder is reachable (true when no check is asked).
bool checkStorageShare(TSystemParams& params, const PathMap& paths);

}  // namespace rezori
