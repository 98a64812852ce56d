/*
 * Reads one room's today's-list settings from named site parameters and from the system
 * parameters, and runs its search. Each read or write builds a fresh NamedParameters over the
 * connection rather than keeping one. The room is fixed at construction and narrows every search.
 */
#include "registration/TodayList.h"

#include "core/config/CoreKeys.h"
#include "core/database/Connection.h"
#include "core/database/NamedParameters.h"
#include "record/PatientTable.h"
#include "registration/TodayListQuery.h"

namespace rezori {

namespace {

const QString kSelectParameter = QStringLiteral("sql_TodayList");
const QString kNameColumnParameter = QStringLiteral("当日列表姓名列所在序号");

}  // namespace

TodayList::TodayList(const Connection& connection, TSystemParams& params, QString room)
    : connection_(connection), params_(params), room_(std::move(room))
{
}

DayRange TodayList::openingDays(const QDate& today) const
{
    // With the switch on, the range spans three days: for day d it is d-1..d+1.
    if (readBool(params_, keys::TodayListAroundToday))
        return DayRange::of(today.addDays(-1), today.addDays(1));
    return DayRange::of(today, today);
}

QList<QSqlRecord> TodayList::search(const QDate& from, const QDate& to, bool unprintedOnly) const
{
    const QString select
        = todayListSelect(NamedParameters(connection_).ReadNamedParam(kSelectParameter), connection_.engine());
    // The room and the day range narrow the configured select, and unprintedOnly is passed on to
    // PatientTable unchanged.
    return PatientTable(connection_).todayList(select, room_, DayRange::of(from, to), unprintedOnly);
}

int TodayList::nameColumnIndex() const
{
    bool number = false;
    const int index = NamedParameters(connection_).ReadNamedParam(kNameColumnParameter).trimmed().toInt(&number);
    // A negative or non-numeric value falls back to column 1. For example "3" and " 3 " give 3,
    // while "-2" or "abc" give 1.
    return number && index >= 0 ? index : 1;
}

int TodayList::partColumnWidth() const
{
    bool number = false;
    const int width
        = NamedParameters(connection_).ReadNamedParam(QStringLiteral("检查部位宽度")).trimmed().toInt(&number);
    // Zero is refused here, unlike the name index, so a width is always at least 1; "0" gives 16.
    return number && width > 0 ? width : 16;
}

bool TodayList::storeNameColumnIndex(const QString& typed) const
{
    bool number = false;
    const int index = typed.trimmed().toInt(&number);
    if (!number || index < 0)
        return false;
    // The normalised number is stored, so a typed " 07" is written as "7".
    NamedParameters(connection_).WriteNamedParam(kNameColumnParameter, QString::number(index));
    return true;
}

}  // namespace rezori
