#pragma once

#include "../core/database/TestDatabases.h"
#include "core/config/SystemParams.h"
#include "core/database/SavePath.h"
#include "core/station/PathMap.h"
#include "core/users/LoginRights.h"
#include "record/ExaminationProcedures.h"
#include "record/ExaminationRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori::test {

// A user holding every right, and the station-folder storage roots, as a
// test station logs in and stores.
TLoginQX userWithEveryRight(const QString& name);
TSavePath stationFolderRoots();

// The report content a test puts on "screen".
class FakeContent : public ReportContent {
public:
    ReportTexts texts() const override { return reportTexts; }
    std::array<QImage, 6> reportSlots() const override { return pictures; }
    int stripImageCount() const override { return stripCount; }
    QStringList filesMarkedForDeletion() const override { return marked; }

    ReportTexts reportTexts;
    std::array<QImage, 6> pictures;
    int stripCount = 0;
    QStringList marked;
};

// The main window as the record sees it: fields in memory, scripted answers,
// messages collected.
class FakeView : public RecordView {
public:
    PatientFields fields() const override { return shown; }
    void showFields(const PatientFields& fields) override { shown = fields; }
    void showTexts(const ReportTexts& texts) override { report.reportTexts = texts; }
    const ReportContent& content() const override { return report; }
    void clearReport() override { report = FakeContent(); }
    LeaveChoice askLeaveUnsaved() override { return leaveChoice; }
    void examinationChanged() override { ++changes; }
    bool continueBeyondEditLimit(int) override
    {
        ++limitQuestions;
        return continueBeyondLimit;
    }
    bool administratorPasswordAccepted() override { return passwordAccepted; }
    bool scanMissingRequestForm(const QString&, const QString&, const QString&) override
    {
        ++requestFormQuestions;
        return false;
    }
    bool requestFormScanned() override { return false; }
    void tell(const QString&, const QString& message) override { told << message; }

    PatientFields shown;
    FakeContent report;
    LeaveChoice leaveChoice = LeaveChoice::Cancel;
    bool continueBeyondLimit = false;
    bool passwordAccepted = false;
    int limitQuestions = 0;
    int requestFormQuestions = 0;
    int changes = 0;
    QStringList told;
};

// One station on a scratch database: its folder, configuration, storage
// roots, a logged-in user with every right, and the examination record.
class Station {
public:
    Station(const ScratchDatabase& database, const QString& room, const QString& user);

    ExaminationRecord& record() { return *record_; }
    const Connection& connection() const { return *connection_; }
    TSystemParams& params() { return *params_; }
    TLoginQX& login() { return login_; }
    FakeView& view() { return view_; }
    QString folder() const { return folder_.path(); }
    const PathMap& paths() const { return *paths_; }
    TSavePath& savePath() { return savePath_; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<TSystemParams> params_;
    std::unique_ptr<PathMap> paths_;
    std::unique_ptr<ServerProcedures> procedures_;
    TSavePath savePath_;
    TLoginQX login_;
    FakeView view_;
    std::unique_ptr<ExaminationRecord> record_;
};

// Creates the examination schema on the database.
void createExaminationSchema(const Connection& connection);

}  // namespace rezori::test
