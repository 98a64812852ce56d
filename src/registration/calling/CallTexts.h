#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

class TSystemParams;

// The texts of a call: the message to the calling system, the line of
// "最后一次呼叫信息", and the list and text the door screen shows.

// "ZDHJ^ZDID:<id>^PDHM:<number>^NAME:<name>^ZSNM:<room>"; number and name
// trimmed, no terminator.
QString callMessage(int entryId, const QString& number, const QString& name, const QString& roomName);

// The line of "最后一次呼叫信息". `appointment` is the list's 是否预约 text:
// "是" shows 是, anything else (NULL included) 否.
QString lastCallInformation(const QString& number, const QString& name, const QString& roomName,
    const QString& priority, const QString& appointment);

// A spoken message the calling system does not show.
QString voiceMessage(const QString& text);

// One waiting patient as the door screen lists it: number "^" name, both trimmed.
QString shortItem(const QString& number, const QString& name);

// The first ten waiting patients of each list, each list as short items
// joined by ";".
struct THJFirstTenPatient {
    QString emergency;
    QString appointment;
    QString normal;
};

// From the first rows of the lists (columns "排队号" and "病人姓名").
THJFirstTenPatient firstTenPatients(
    const QList<QSqlRecord>& emergency, const QList<QSqlRecord>& appointment, const QList<QSqlRecord>& normal);

// The door screen's items: emergency, then appointment, then normal
// patients. `calledFirst`, when given, is taken out wherever it stands and
// put in front. Never holds a blank item.
QStringList roomScreenItems(const THJFirstTenPatient& patients, const QString& calledFirst = {});

struct RoomScreenTemplates {
    QString patient;  // {name} and {num} of one waiting patient
    QString tips;  // {tipinfo}
    QString hint;  // the text put into {tipinfo}

    static RoomScreenTemplates read(TSystemParams& params);
};

// The door screen's text: the patient template filled for each of the first
// five non-blank items, "{name}" and "{num}" left in those filled as
// "候诊空" and "0000", then the tip template. Without any patient the text
// is the tip line alone. An item without "^" gives no text.
std::optional<QString> roomScreenText(const QStringList& items, const RoomScreenTemplates& templates);

}  // namespace rezori
