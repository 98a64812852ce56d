#pragma once

#include "output/print/PrintedRow.h"

#include <QList>
#include <optional>
#include <QString>

namespace rezori {

class Connection;
class PrintServer;
class ServerProcedures;

// A report job handed to a print queue whose print is not counted yet.
struct JournaledJob {
    QString title;  // the job's title, unique per job
    QString queue;  // empty until the job is handed over (or for a file)
    int jobId = 0;  // the server's job id once found
    PrintedMarks marks;
    // Set just before the count is written: the row's print count then. A
    // stop between the count and the removal of the job leaves it so; the
    // next start sees from the row whether the count was written.
    std::optional<int> countBefore;
};

// The jobs a station has handed to print queues and not yet counted, in a
// file of the station folder: a station that stops between handing a job
// over and counting it counts it at its next start (settlePrintJournal), so
// the print count equals the prints the printer took. Each change is written
// to a new file and renamed over the old one, on the disk before it returns.
class PrintJournal {
public:
    explicit PrintJournal(QString path) : path_(std::move(path)) { }

    // Adds the job, or replaces the job of the same title.
    void put(const JournaledJob& job);
    void remove(const QString& title);
    // The job's count is about to be written over `countBefore`.
    void markCounting(const QString& title, int countBefore);
    QList<JournaledJob> jobs() const;

private:
    void write(const QList<JournaledJob>& jobs);

    QString path_;
};

// What a start did with the journal.
struct JournalSettlement {
    int counted = 0;  // completed jobs, now counted
    int dropped = 0;  // cancelled, aborted or unknown to the server: not counted
    int waiting = 0;  // still in their queues: kept for the next start
};

// Each journaled job the server reports completed is counted once and
// removed; one that will never print is removed uncounted; one still in its
// queue stays. A job stopped while it was being counted is counted only
// when its row's count has not moved since. A count that cannot be written
// stays in the journal.
JournalSettlement settlePrintJournal(
    PrintJournal& journal, PrintServer* server, const Connection& main, ServerProcedures& procedures);

}  // namespace rezori
