#include "record/EmptyExaminations.h"

#include "core/database/Connection.h"
#include "core/database/SavePath.h"
#include "core/database/Statement.h"
#include "core/station/CaseInsensitivePath.h"
#include "record/ImageSubPath.h"

namespace rezori {

int EmptyExaminations::deleteFrom(const QString& room, const DayRange& days) const
{
    Statement candidates(connection_,
        QStringLiteral("select id, name, imagepath, jinchasuojian, jianchajielun from patient where WorkRoomName = :room "
                       "and baogaoriqi >= :from and baogaoriqi <= :to and (PrintedCount is null or PrintedCount = 0) "
                       "and (lock is null or lock = :free)"));
    candidates.bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":from"), days.from)
        .bindDateTime(QStringLiteral(":to"), days.to)
        .bind(QStringLiteral(":free"), false)
        .exec();
    QList<int> empty;
    while (candidates.next()) {
        const QString name = candidates.value(1).toString().trimmed();
        if (!name.isEmpty() && !name.contains(QStringLiteral("未命名")))
            continue;
        if (!candidates.value(3).toString().trimmed().isEmpty() || !candidates.value(4).toString().trimmed().isEmpty())
            continue;
        const QString subPath = subPathOfStored(candidates.value(2).toString(), roots_.serverImageRoot);
        if (!subPath.isEmpty()
            && !filesMatching(examinationFolder(paths_, roots_.localImageRoot, subPath), QStringLiteral("c*.jpg")).isEmpty())
            continue;
        empty << candidates.value(0).toInt();
    }
    int deleted = 0;
    for (int id : empty) {
        // Checked again in the statement: another station may have taken it meanwhile.
        Statement remove(connection_, QStringLiteral("delete from patient where id = :id and (lock is null or lock = :free) "
                                                     "and (PrintedCount is null or PrintedCount = 0)"));
        remove.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":free"), false).exec();
        deleted += remove.rowsAffected();
    }
    return deleted;
}

}  // namespace rezori
