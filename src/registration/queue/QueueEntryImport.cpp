/*
 * Imports queue entries in two stages. parseQueueEntryCsv maps a CSV header to schema column names
 * or to the three name fields, and splits each later record into a QueueEntryLine. addQueueEntries
 * turns each line's texts into typed values and resolves queue, priority and room names to ids;
 * only then does it insert every entry inside one transaction. Both stages check against
 * schema::programSchema()'s Queue_ZiDuiLie columns.
 */
#include "registration/queue/QueueEntryImport.h"

#include "registration/CsvRecords.h"
#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueRoomTable.h"
#include "registration/queue/QueueTable.h"

#include "core/Error.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaModel.h"

#include <QDateTime>
#include <algorithm>

namespace rezori {

namespace {

const QString kEntryTable = QStringLiteral("Queue_ZiDuiLie");
const QString kQueue = QStringLiteral("queue");
const QString kPriority = QStringLiteral("priority");
const QString kRoom = QStringLiteral("room");

[[noreturn]] void badLine(int line, const QString& problem)
{
    throw Error(ErrorCode::InvalidArgument, QStringLiteral("第 %1 行: %2").arg(line).arg(problem));
}

// The value a text field gives its column: empty is NULL, numbers and dates
// must be what they say.
QVariant columnValue(const schema::Column& column, const QString& text, int line)
{
    const QString value = text.trimmed();
    const QString name = QString::fromLatin1(column.name);
    // Blank text becomes a null QVariant, so the column is stored as NULL rather than as an empty
    // string or zero.
    if (value.isEmpty())
        return QVariant();
    switch (column.type) {
    case schema::Type::Int: {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok)
            badLine(line, QStringLiteral("%1 不是整数: %2").arg(name, value));
        return number;
    }
    case schema::Type::Money: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            badLine(line, QStringLiteral("%1 不是数: %2").arg(name, value));
        return number;
    }
    case schema::Type::DateTime: {
        // Tries the space-separated form first and falls back to Qt::ISODate, which also accepts a
        // T between date and time.
        QDateTime time = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!time.isValid())
            time = QDateTime::fromString(value, Qt::ISODate);
        if (!time.isValid())
            badLine(line, QStringLiteral("%1 不是时间 (yyyy-MM-dd HH:mm:ss): %2").arg(name, value));
        return time;
    }
    default:
        // Other column types get the text as given, untrimmed, while the checks above work on the
        // trimmed value.
        return text;
    }
}

}  // namespace

QList<QueueEntryLine> parseQueueEntryCsv(const QString& text)
{
    const QList<QStringList> records = csvRecords(text);
    QList<QueueEntryLine> lines;
    if (records.isEmpty())
        return lines;
    QStringList header;
    for (const QString& field : records.first()) {
        const QString name = field.trimmed();
        if (name == kQueue || name == kPriority || name == kRoom) {
            header << name;
            continue;
        }
        const schema::Column* column = schema::programSchema().column(kEntryTable, name);
        // Identity columns, such as the key ZDLID that insertWaiting returns, are refused like
        // unknown names.
        if (!column || column->type == schema::Type::Identity)
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("排队表没有列 %1").arg(name));
        // The header keeps the schema's own spelling of the name, and the later lookups and the
        // insert use that spelling.
        header << QString::fromLatin1(column->name);
    }
    for (qsizetype row = 1; row < records.size(); ++row) {
        const QStringList& fields = records[row];
        // A shorter line is allowed: its missing trailing fields read as empty, which columnValue
        // turns into NULL.
        if (fields.size() > header.size())
            throw Error(ErrorCode::MalformedFile, QStringLiteral("第 %1 行的字段比标题行多").arg(row + 1));
        QueueEntryLine line;
        for (qsizetype i = 0; i < header.size(); ++i) {
            const QString value = i < fields.size() ? fields[i] : QString();
            if (header[i] == kQueue)
                line.queue = value.trimmed();
            else if (header[i] == kPriority)
                line.priority = value.trimmed();
            else if (header[i] == kRoom)
                line.room = value.trimmed();
            else
                line.columns.append({header[i], value});
        }
        lines << line;
    }
    return lines;
}

QList<int> addQueueEntries(const Connection& connection, const QList<QueueEntryLine>& lines)
{
    const QueueTable queues(connection);
    const QueuePriorityTable priorities(connection);
    const QueueRoomTable rooms(connection);
    QList<QList<std::pair<QString, QVariant>>> entries;
    int lineNumber = 1;
    for (const QueueEntryLine& line : lines) {
        ++lineNumber;
        QList<std::pair<QString, QVariant>> values;
        for (const auto& [name, text] : line.columns)
            values.append({name, columnValue(*schema::programSchema().column(kEntryTable, name), text, lineNumber)});
        if (!line.queue.isEmpty()) {
            const int queue = queues.id(line.queue);
            if (queue < 0)
                badLine(lineNumber, QStringLiteral("没有队列 %1").arg(line.queue));
            values.append({QStringLiteral("dlid"), queue});
        }
        if (!line.priority.isEmpty()) {
            const std::optional<int> priority = priorities.id(line.priority);
            if (!priority)
                badLine(lineNumber, QStringLiteral("没有优先级 %1").arg(line.priority));
            values.append({QStringLiteral("yxid"), *priority});
        }
        auto column = [&values](const char* name) {
            return std::find_if(values.cbegin(), values.cend(), [name](const auto& value) {
                return value.first.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
        };
        // A room is looked up when a room name is given, or when no roomid column came with the
        // line. Example: a line with neither gets the room named kPublicRoomName, while a line
        // with only a roomid column keeps that id as it is.
        if (!line.room.isEmpty() || column("roomid") == values.cend()) {
            const QString roomName = line.room.isEmpty() ? kPublicRoomName : line.room;
            const int room = rooms.roomId(roomName);
            if (room < 0)
                badLine(lineNumber, QStringLiteral("没有诊室 %1").arg(roomName));
            values.append({QStringLiteral("roomid"), room});
        }
        // Without a queue the entry waits in its room's default queue, where
        // the room's lists look for it.
        if (column("dlid") == values.cend()) {
            // roomid is always present at this point, either from the line or from the step above.
            // A room with no default queue leaves dlid out.
            if (const std::optional<int> queue = rooms.defaultQueue(column("roomid")->second.toInt()))
                values.append({QStringLiteral("dlid"), *queue});
        }
        entries << values;
    }
    // Every line has been converted and checked before the transaction opens, so a bad value
    // throws before any insert.
    Transaction transaction(connection);
    const QueueEntryTable table(connection);
    QList<int> ids;
    for (const auto& values : entries)
        ids << table.insertWaiting(values);
    transaction.commit();
    return ids;
}

}  // namespace rezori
