#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

// Files in shared image folders may have been written by Windows stations,
// where "RPT1.JPG" and "rpt1.jpg" are the same file. Returns the existing
// path whose components below `root` match `relative` without regard to
// letter case (the exact spelling wins when it exists), or an empty string
// when there is none. An empty root (a path the path map refused) holds
// nothing; it is never the working folder.
QString findCaseInsensitive(const QString& root, const QString& relative);

// The files of a folder whose names match a Windows wildcard ("c*.jpg")
// without regard to letter case, in name order (compared the same way); none
// for an empty folder path.
QStringList filesMatching(const QString& folder, const QString& wildcard);

}  // namespace rezori
