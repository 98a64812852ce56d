#pragma once

#include <QDateTime>
#include <QString>

namespace rezori {

// A background entry (Thtpatientinfo, one row of tmpCap): a named temporary
// patient whose images wait in a folder of their own until they are taken
// into an examination.
struct BackgroundEntry {
    QString number;      // tmpAccnu
    QString name;        // tname
    int imageCount = 0;  // imgCont
    QString subPath;     // tmppath, below the local image root: "\yyyy\MM\dd\<number>"
    QString room;        // WorkRoom, the room that made the entry
    bool used = true;    // false once retired
    QDateTime date;      // tdate, stamped when the row is added
};

// The values of an entry made at `now` in `room`: the examination-number
// prefix followed by the time as "MMddhhmmss", its folder below the day's
// folder, no images, in use.
BackgroundEntry newBackgroundEntry(const QString& prefix, const QString& room, const QString& name, const QDateTime& now);

}  // namespace rezori
