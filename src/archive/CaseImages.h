#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

// The pictures of a found examination's folder: the six report pictures
// ("RPT1.jpg" … "RPT6.jpg", found without regard to letter case; empty where
// a file is missing) and every captured image ("c*.jpg", in name order).
struct CaseImages {
    QString folder;
    bool folderExists = false;
    QStringList reportPictures;
    QStringList captured;

    static CaseImages of(const QString& folder);
};

}  // namespace rezori
