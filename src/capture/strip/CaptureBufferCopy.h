#pragma once

#include <QDateTime>
#include <QString>

namespace rezori {

// "另存到缓冲区": a copy of a captured image in the capture buffer folder
// "houtaiCap" of the station folder, named "c" + "yyyyMMddhhmmss" + ".jpg";
// a name already taken moves on by a second, so no copy overwrites another.
// Returns the file written, empty when it could not be written.
QString copyToCaptureBuffer(const QString& imageFile, const QString& stationFolder, const QDateTime& now);

}  // namespace rezori
