#pragma once

#include "record/RoomTargets.h"

#include <QList>
#include <QSqlRecord>

namespace rezori {

class Connection;
class TSystemParams;

// The today's list of a room: its select part from the site parameters,
// its days, the name column and the search.
class TodayList {
public:
    TodayList(const Connection& connection, TSystemParams& params, QString room);

    // Today..today, or yesterday..tomorrow with "B_useCurrentList_BeforeAndAfterOnday".
    DayRange openingDays(const QDate& today) const;
    // "检索": the rows last edited in the room within the days, the select
    // part read again from "sql_TodayList".
    QList<QSqlRecord> search(const QDate& from, const QDate& to, bool unprintedOnly) const;

    // "当日列表姓名列所在序号" (0-based, 1 when empty or not a number).
    int nameColumnIndex() const;
    // "检查部位宽度": the 部位 column's width in characters (16 when empty or
    // not a number).
    int partColumnWidth() const;
    // The answer typed after the double click on "图像数量:"; false when it
    // is not a whole number of 0 or more (nothing is stored).
    bool storeNameColumnIndex(const QString& typed) const;

private:
    const Connection& connection_;
    TSystemParams& params_;
    QString room_;
};

}  // namespace rezori
