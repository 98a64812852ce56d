/*
 * Builds the texts of a call: the message and spoken text for the calling system, the last-call
 * line, and the door screen's list and text. Query rows go through firstTenPatients into
 * ";"-joined strings. roomScreenItems splits those back into "number^name" items in emergency,
 * appointment, normal order. roomScreenText then fills the templates that
 * RoomScreenTemplates::read takes from the parameters, for at most five items.
 */
#include "registration/calling/CallTexts.h"

#include "core/config/ConfigKey.h"
#include "registration/calling/CallingKeys.h"

#include <QVariant>

namespace rezori {

namespace {

constexpr int kFirstPatients = 10;
constexpr int kScreenPatients = 5;
const QChar kItemSeparator = QLatin1Char(';');
const QChar kNumberSeparator = QLatin1Char('^');

QString firstTen(const QList<QSqlRecord>& rows)
{
    QStringList items;
    // Stops after ten rows. A row with empty values still gives the item "^", which later counts
    // as non-blank.
    for (qsizetype i = 0; i < rows.size() && i < kFirstPatients; ++i)
        items.append(shortItem(
            rows[i].value(QStringLiteral("排队号")).toString(), rows[i].value(QStringLiteral("病人姓名")).toString()));
    return items.join(kItemSeparator);
}

}  // namespace

QString callMessage(int entryId, const QString& number, const QString& name, const QString& roomName)
{
    // For example, entry 7, number " A012 " and name "Name" give
    // "ZDHJ^ZDID:7^PDHM:A012^NAME:Name^ZSNM:" followed by the room name, which is not trimmed.
    return QStringLiteral("ZDHJ^ZDID:") + QString::number(entryId) + QStringLiteral("^PDHM:") + number.trimmed()
        + QStringLiteral("^NAME:") + name.trimmed() + QStringLiteral("^ZSNM:") + roomName;
}

QString lastCallInformation(const QString& number, const QString& name, const QString& roomName,
    const QString& priority, const QString& appointment)
{
    const QString yesNo = appointment.trimmed() == QStringLiteral("是") ? QStringLiteral("是") : QStringLiteral("否");
    return QStringLiteral("排队号: ") + number + QStringLiteral(" 姓名: ") + name + QStringLiteral(" 诊室: ") + roomName
        + QStringLiteral(" 优先级: ") + priority + QStringLiteral("  预约: ") + yesNo;
}

QString voiceMessage(const QString& text)
{
    return QStringLiteral("HINT") + text;
}

QString shortItem(const QString& number, const QString& name)
{
    return number.trimmed() + kNumberSeparator + name.trimmed();
}

THJFirstTenPatient firstTenPatients(
    const QList<QSqlRecord>& emergency, const QList<QSqlRecord>& appointment, const QList<QSqlRecord>& normal)
{
    return {firstTen(emergency), firstTen(appointment), firstTen(normal)};
}

QStringList roomScreenItems(const THJFirstTenPatient& patients, const QString& calledFirst)
{
    QStringList items;
    for (const QString* list : {&patients.emergency, &patients.appointment, &patients.normal}) {
        // An empty list string splits into one empty item, which the blank check drops.
        for (const QString& item : list->split(kItemSeparator)) {
            if (!item.trimmed().isEmpty())
                items.append(item);
        }
    }
    if (!calledFirst.trimmed().isEmpty()) {
        // removeAll matches whole items only, so calledFirst must be spelled as shortItem builds
        // it. When it is absent from the lists it is still put in front.
        items.removeAll(calledFirst);
        items.prepend(calledFirst);
    }
    return items;
}

RoomScreenTemplates RoomScreenTemplates::read(TSystemParams& params)
{
    return {readString(params, keys::RoomScreenPatientTemplate), readString(params, keys::RoomScreenTipsTemplate),
        readString(params, keys::RoomScreenHint)};
}

std::optional<QString> roomScreenText(const QStringList& items, const RoomScreenTemplates& templates)
{
    QString patients;
    int shown = 0;
    for (const QString& item : items) {
        // At most five items are filled. Blank items are skipped without counting toward the five.
        if (shown == kScreenPatients)
            break;
        if (item.trimmed().isEmpty())
            continue;
        const qsizetype separator = item.indexOf(kNumberSeparator);
        // One item without "^" voids the whole text, even after earlier items were filled.
        if (separator < 0)
            return std::nullopt;
        QString filled = templates.patient;
        // The name is everything after the first "^": "A1^B^C" gives number "A1" and name "B^C".
        filled.replace(QStringLiteral("{name}"), item.mid(separator + 1));
        filled.replace(QStringLiteral("{num}"), item.left(separator));
        patients += filled;
        ++shown;
    }
    // replace substitutes every occurrence in the template, so only placeholders that came in with
    // a number or name can still be here.
    patients.replace(QStringLiteral("{name}"), QStringLiteral("候诊空"));
    patients.replace(QStringLiteral("{num}"), QStringLiteral("0000"));
    QString tips = templates.tips;
    tips.replace(QStringLiteral("{tipinfo}"), templates.hint);
    return patients + tips;
}

}  // namespace rezori
