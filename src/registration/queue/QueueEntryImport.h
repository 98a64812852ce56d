#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace rezori {

class Connection;

// One queue entry of an import: entry columns by their schema names, and
// the queue, priority and room by name. Without a room name or a roomid
// column the entry waits for "公共诊室".
struct QueueEntryLine {
    QList<std::pair<QString, QString>> columns;
    QString queue;
    QString priority;
    QString room;
};

// Queue entries from UTF-8 CSV text: a header row of Queue_ZiDuiLie column
// names (any of them but ZDLID) and "queue", "priority", "room", then one
// entry a line. Throws Error(InvalidArgument) naming a header column that
// is neither, Error(MalformedFile) for a line with more fields than the
// header or an unterminated quote.
QList<QueueEntryLine> parseQueueEntryCsv(const QString& text);

// Adds the entries, waiting unless a line says otherwise, in one
// transaction, and returns their ZDLIDs. Every queue, priority and room
// name and every number and date is checked before anything is added: an
// unknown name or a value its column cannot hold throws
// Error(InvalidArgument) naming the line.
QList<int> addQueueEntries(const Connection& connection, const QList<QueueEntryLine>& lines);

}  // namespace rezori
