#pragma once

#include <QString>

namespace rezori {

class PathMap;
class TSystemParams;

// Starts the helper programs the configuration asks for, each only when it
// exists and is not running yet: the work-list fetcher, the image-transfer
// program (unless file transfer is closed), the DICOM storage program and the
// network monitor. Runs when the login window is created.
void startAuxiliaryPrograms(TSystemParams& params, const PathMap& paths, const QString& programDirectory);

}  // namespace rezori
