#pragma once

#include "output/layout/ReportPrinter.h"
#include "output/print/HospitalSystems.h"
#include "output/print/PrintChecks.h"
#include "output/print/PrintServer.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The printer, CUPS server, hospital systems and user of the printing tests.
namespace rezori::test {

// A CUPS server whose queue and job say what the test tells them.
class FakePrintServer : public PrintServer {
public:
    Queue state{true, false, true, {}};
    int jobId = 42;  // the job found under the printed title; 0: none
    std::vector<JobState> answers{JobState::Completed};  // successive asks; the last one stays
    QString foundTitle;

    Queue queue(const QString&) override { return state; }
    int findJob(const QString&, const QString& title) override
    {
        foundTitle = title;
        return jobId;
    }
    JobState jobState(const QString&, int job) override
    {
        EXPECT_EQ(job, jobId);
        const JobState answer = answers.front();
        if (answers.size() > 1)
            answers.erase(answers.begin());
        return answer;
    }
};

// Takes or refuses every job as told, and counts the jobs it took; with a
// server, its jobs go to the queue "q1" there.
class FakePrinter : public ReportPrinter {
public:
    enum class Answer { Accept, Cancel, Fail };
    Answer answer = Answer::Accept;
    int accepted = 0;
    PrintRequest lastRequest;
    std::shared_ptr<FakePrintServer> cups;

    bool print(const PreparedReport&, const PrintRequest& request) override
    {
        lastRequest = request;
        accepted += answer == Answer::Accept;
        return answer == Answer::Accept;
    }
    QString errorMessage() const override { return answer == Answer::Fail ? QStringLiteral("打印机脱机") : QString(); }
    QString plannedQueue(const PrintRequest& request) const override
    {
        return cups && !request.showDialog ? QStringLiteral("q1") : QString();
    }
    QString handedQueue() const override { return cups ? QStringLiteral("q1") : QString(); }
    std::shared_ptr<PrintServer> server() const override { return cups; }
};

class FakeHospital : public HospitalSystems {
public:
    std::optional<QString> failure;
    QList<Return> sent;
    std::optional<QString> send(Return what, int, const QString&) override
    {
        sent << what;
        return failure;
    }
};

class RecordedQuestions : public PrintQuestions {
public:
    QStringList told;
    QStringList asked;
    QList<bool> noByDefault;
    bool answerYes = false;
    void tell(const QString&, const QString& text, Icon) override { told << text; }
    bool ask(const QString&, const QString& text, bool no) override
    {
        asked << text;
        noByDefault << no;
        return answerYes;
    }
};

}  // namespace rezori::test
