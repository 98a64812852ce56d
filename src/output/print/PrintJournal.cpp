/*
 * Keeps the journal of print jobs that were handed over but not yet counted, as a JSON array in
 * the file at path_, and settles it at start. Each change reads the whole file through jobs(),
 * edits the list and rewrites it through write(), which replaces the file via QSaveFile and leaves
 * it owner-only. settlePrintJournal asks the server about each entry and then counts, keeps or
 * drops it.
 */
#include "output/print/PrintJournal.h"

#include "output/print/PrintServer.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "record/PatientTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("打印");

QJsonObject toJson(const JournaledJob& job)
{
    QJsonObject object {{QStringLiteral("title"), job.title}, {QStringLiteral("queue"), job.queue},
        {QStringLiteral("job"), job.jobId}, {QStringLiteral("id"), job.marks.id},
        {QStringLiteral("number"), job.marks.number}, {QStringLiteral("marker"), job.marks.marker}};
    // Optional fields are written only when set, and fromJson sets them only when present, so an
    // unset value stays unset after a round trip.
    if (job.marks.exField0)
        object.insert(QStringLiteral("exField0"), *job.marks.exField0);
    if (job.marks.exField1)
        object.insert(QStringLiteral("exField1"), *job.marks.exField1);
    if (job.countBefore)
        object.insert(QStringLiteral("countBefore"), *job.countBefore);
    return object;
}

JournaledJob fromJson(const QJsonObject& object)
{
    JournaledJob job;
    job.title = object.value(QStringLiteral("title")).toString();
    job.queue = object.value(QStringLiteral("queue")).toString();
    // A missing "job" key reads as 0, meaning no job id is known yet.
    job.jobId = object.value(QStringLiteral("job")).toInt();
    job.marks.id = object.value(QStringLiteral("id")).toInt();
    job.marks.number = object.value(QStringLiteral("number")).toString();
    job.marks.marker = object.value(QStringLiteral("marker")).toString();
    if (object.contains(QStringLiteral("exField0")))
        job.marks.exField0 = object.value(QStringLiteral("exField0")).toBool();
    if (object.contains(QStringLiteral("exField1")))
        job.marks.exField1 = object.value(QStringLiteral("exField1")).toBool();
    if (object.contains(QStringLiteral("countBefore")))
        job.countBefore = object.value(QStringLiteral("countBefore")).toInt();
    return job;
}

}  // namespace

QList<JournaledJob> PrintJournal::jobs() const
{
    QFile file(path_);
    // A missing or unreadable file reads as an empty journal, and so does content that is not a
    // JSON array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<JournaledJob> jobs;
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& entry : entries) {
        const JournaledJob job = fromJson(entry.toObject());
        // Entries with no title or a non-positive examination id are skipped, and they vanish at
        // the next write.
        if (!job.title.isEmpty() && job.marks.id > 0)
            jobs << job;
    }
    return jobs;
}

void PrintJournal::put(const JournaledJob& job)
{
    QList<JournaledJob> kept = jobs();
    // Titles are the key: putting a title again replaces its entry and moves it to the end.
    kept.removeIf([&job](const JournaledJob& other) { return other.title == job.title; });
    kept << job;
    write(kept);
}

void PrintJournal::remove(const QString& title)
{
    QList<JournaledJob> kept = jobs();
    // The file is rewritten only when an entry was actually removed.
    if (kept.removeIf([&title](const JournaledJob& job) { return job.title == title; }) > 0)
        write(kept);
}

void PrintJournal::markCounting(const QString& title, int countBefore)
{
    QList<JournaledJob> kept = jobs();
    // An unknown title changes nothing, but the file is still rewritten.
    for (JournaledJob& job : kept) {
        if (job.title == title)
            job.countBefore = countBefore;
    }
    write(kept);
}

void PrintJournal::write(const QList<JournaledJob>& jobs)
{
    QJsonArray entries;
    for (const JournaledJob& job : jobs)
        entries << toJson(job);
    QSaveFile file(path_);
    // Any failure to open, write or commit throws Error. With QSaveFile, the old file stays in
    // place unless the commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(entries).toJson()) < 0 || !file.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法写入打印任务记录 %1").arg(path_));
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

JournalSettlement settlePrintJournal(
    PrintJournal& journal, PrintServer* server, const Connection& main, ServerProcedures& procedures)
{
    using State = PrintServer::JobState;
    JournalSettlement settlement;
    for (const JournaledJob& job : journal.jobs()) {
        const QString which = QStringLiteral("检查号 %1 的打印任务 %2").arg(job.marks.number, job.title);
        State state = State::Gone;
        // Without a server or a recorded queue the state stays Gone, so the entry is dropped
        // unless a count had already begun.
        if (server && !job.queue.isEmpty()) {
            // An entry put before the hand-over has no job id, so the newest job with its title is
            // looked up instead.
            const int id = job.jobId > 0 ? job.jobId : server->findJob(job.queue, job.title);
            state = id > 0 ? server->jobState(job.queue, id) : State::Gone;
        }
        // A set countBefore overrides whatever the server reports.
        if (job.countBefore) {
            // It came out and was being counted when the station stopped.
            state = State::Completed;
            // If countBefore is 2 and the count is now 3, the earlier run committed the count and
            // the entry is simply removed. If it is still 2, the count did not commit and is made
            // below.
            if (PatientTable(main).printedCount(job.marks.id) != *job.countBefore) {
                WriteLog(kLogTitle, which + QStringLiteral(" 上次运行中已计入打印次数"));
                journal.remove(job.title);
                continue;
            }
        }
        // A job not yet in a final state stays in the journal and is counted as waiting.
        if (!isFinal(state)) {
            ++settlement.waiting;
            continue;
        }
        if (state != State::Completed) {
            WriteLog(kLogTitle, which + QStringLiteral(" 没有打印出来或无法查到，不计入打印次数"));
            journal.remove(job.title);
            ++settlement.dropped;
            continue;
        }
        // A failed count keeps the entry for the next start and adds to none of the totals.
        try {
            recordPrinted(main, procedures, job.marks);
        } catch (const Error& e) {
            WriteLog(kLogTitle, which + QStringLiteral(" 已打印，打印次数仍未能写入: ") + e.message());
            continue;
        }
        WriteLog(kLogTitle, which + QStringLiteral(" 已打印，上次运行中断，现计入打印次数"));
        journal.remove(job.title);
        ++settlement.counted;
    }
    return settlement;
}

}  // namespace rezori
