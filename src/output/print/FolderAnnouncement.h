#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

// The storage roots of the station (Windows form, as the storage record keeps
// them) and the examination's folders below them.
struct AnnouncedFolders {
    int id = 0;  // the examination row
    QString localImageRoot;
    QString serverImageRoot;
    QString imageSubPath;
    QString localRecordingRoot;
    QString serverRecordingRoot;
    QString recordingSubPath;
};

// A root and a sub-path joined as the Windows program wrote them: one "\"
// between them and every doubled backslash reduced to one, except the
// leading pair of a UNC root ("\\server\share").
QString joinWindowsPath(const QString& root, const QString& subPath);

// The messages that announce a printed examination's folders on the
// file-transfer link: "UP^<id>local|server" for the image folder, then for
// the recording folder, and with FTP transfer also "FU^local|relative" with
// the relative path in "/" form.
QStringList folderAnnouncements(const AnnouncedFolders& folders, bool ftp);

}  // namespace rezori
