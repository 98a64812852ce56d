#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace rezori {

class TSystemParams;

// Which entries the list shows by their state.
enum class UsedFilter { InUse, Retired, All };  // "启用", "停用", "全部"

// The choice above the list of background entries: the days of their
// creation, their state and the room that made them. The room is compared as
// it stands, so "所有诊室" lists only entries of a room by that name.
struct BackgroundListFilter {
    QDate from;
    QDate to;
    UsedFilter used = UsedFilter::InUse;
    QString room;
};

// The rooms offered in the room filter: those of "Room_filterString", then
// "所有诊室".
QStringList backgroundRoomChoices(TSystemParams& params);

}  // namespace rezori
