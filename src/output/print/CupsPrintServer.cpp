/*
 * Answers three questions about a print server through libcups on the default server connection:
 * the state of a queue, the newest job with a given title, and the state of a job. queue() sends
 * one Get-Printer-Attributes request and reads four attributes from the reply. findJob() and
 * jobState() each list all jobs of the queue, completed ones included, through JobList and scan
 * that list. JobList frees the array libcups returns when it leaves scope, and kStates maps IPP
 * job states to PrintServer::JobState.
 */
#include "output/print/CupsPrintServer.h"

#include <QStringList>

#include <cups/cups.h>

#include <iterator>

namespace rezori {

namespace {

// An IPP message, deleted with its owner.
struct IppMessage {
    // Owned reply. It is null when the request failed, which queue() checks before reading it.
    ipp_t* message;
    ~IppMessage() { ippDelete(message); }
};

// The jobs of one queue, as libcups lists them.
class JobList {
public:
    JobList(const QString& queue, int which)
    {
        // The fourth argument, 1, asks for the current user's jobs only. libcups returns the
        // count, or -1 when the request fails.
        count_ = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs_, queue.toUtf8().constData(), 1, which);
    }
    ~JobList()
    {
        // A count of zero or less means no array was handed over, so there is nothing to free.
        if (count_ > 0)
            cupsFreeJobs(count_, jobs_);
    }
    JobList(const JobList&) = delete;
    JobList& operator=(const JobList&) = delete;

    // With nothing listed both ends are null, so a range-for over the list runs zero times.
    const cups_job_t* begin() const { return count_ > 0 ? jobs_ : nullptr; }
    const cups_job_t* end() const { return count_ > 0 ? jobs_ + count_ : nullptr; }

private:
    cups_job_t* jobs_ = nullptr;
    int count_ = 0;
};

struct StateName {
    ipp_jstate_t cups;
    PrintServer::JobState state;
};
// A job state missing from this table makes jobState() keep scanning and end with Gone.
constexpr StateName kStates[] = {
    {IPP_JSTATE_PENDING, PrintServer::JobState::Pending},
    {IPP_JSTATE_HELD, PrintServer::JobState::Held},
    {IPP_JSTATE_PROCESSING, PrintServer::JobState::Processing},
    {IPP_JSTATE_STOPPED, PrintServer::JobState::Stopped},
    {IPP_JSTATE_CANCELED, PrintServer::JobState::Cancelled},
    {IPP_JSTATE_ABORTED, PrintServer::JobState::Aborted},
    {IPP_JSTATE_COMPLETED, PrintServer::JobState::Completed},
};

}  // namespace

PrintServer::Queue CupsPrintServer::queue(const QString& name)
{
    static const char* const kAttributes[]
        = {"printer-state", "printer-state-message", "printer-state-reasons", "printer-is-accepting-jobs"};
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
        name.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
        static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    const IppMessage response{cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")};  // frees the request
    Queue queue;
    // Any status above the successful-with-conflicts range is a failure: found stays false and the
    // other fields keep their defaults.
    if (!response.message || ippGetStatusCode(response.message) > IPP_STATUS_OK_CONFLICTING)
        return queue;
    queue.found = true;
    if (ipp_attribute_t* state = ippFindAttribute(response.message, "printer-state", IPP_TAG_ENUM))
        queue.stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* accepting = ippFindAttribute(response.message, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        queue.accepting = ippGetBoolean(accepting, 0);
    if (ipp_attribute_t* message = ippFindAttribute(response.message, "printer-state-message", IPP_TAG_TEXT))
        queue.reason = QString::fromUtf8(ippGetString(message, 0, nullptr));
    // The keyword list is used only when no state message came. "none" is dropped, so ["none"]
    // gives an empty reason and ["media-empty", "paused"] gives "media-empty, paused".
    if (ipp_attribute_t* reasons = ippFindAttribute(response.message, "printer-state-reasons", IPP_TAG_KEYWORD);
        reasons && queue.reason.isEmpty()) {
        QStringList keywords;
        for (int i = 0; i < ippGetCount(reasons); ++i)
            keywords << QString::fromUtf8(ippGetString(reasons, i, nullptr));
        keywords.removeAll(QStringLiteral("none"));
        queue.reason = keywords.join(QStringLiteral(", "));
    }
    return queue;
}

int CupsPrintServer::findJob(const QString& queue, const QString& title)
{
    // Job ids are positive, so 0 stays the answer when no job with this title is listed.
    int newest = 0;
    const QByteArray wanted = title.toUtf8();
    for (const cups_job_t& job : JobList(queue, CUPS_WHICHJOBS_ALL)) {
        // Several jobs may share a title; the largest id wins.
        if (job.title && wanted == job.title && job.id > newest)
            newest = job.id;
    }
    return newest;
}

PrintServer::JobState CupsPrintServer::jobState(const QString& queue, int id)
{
    // An id missing from the full listing means the server no longer knows the job, so the result
    // is Gone.
    for (const cups_job_t& job : JobList(queue, CUPS_WHICHJOBS_ALL)) {
        if (job.id != id)
            continue;
        for (const StateName& entry : kStates) {
            if (entry.cups == job.state)
                return entry.state;
        }
    }
    return JobState::Gone;
}

}  // namespace rezori
