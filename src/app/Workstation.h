#pragma once

#include "workflow/session/StationSession.h"
#include "core/config/SystemParams.h"
#include "core/message/StationMessageServer.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/LoginRights.h"

#include <memory>

namespace rezori {

class CaptureDeviceLayer;
class ConnectionWatchdog;
class ExaminationRecord;
class PatientChoices;
class ProgressForm;
class ServerProcedures;
class Tdm;
class Tmainform;
class UserDirectory;
class WaitForm;

// The objects that live from process start to exit, created in start-up
// order: the station folder and its path map, the daily log, the
// configuration store, the station's message socket, the capture device
// with its live picture, the main window, the
// long-lived tool windows, then the data module and its watchdog, and the
// login.
class Workstation {
public:
    // Throws Error when the station cannot start (no station folder, a
    // missing or malformed config.xml, another workstation on this station).
    explicit Workstation(const QString& stationFolder);
    ~Workstation();

    // Opens the database, logs the user in, shows the main window and runs
    // the message loop. Returns the process's exit status; a database that
    // cannot be opened shows "数据连接失败!" and ends the program.
    int run();

private:
    bool openDataModule();
    bool logIn();
    void openRecord();

    StationSetup station_;
    PathMap paths_;
    TSystemParams params_;
    StationMessageServer messages_;
    TLoginQX login_;
    StationSession session_ {login_};
    std::unique_ptr<CaptureDeviceLayer> capture_;
    std::unique_ptr<Tmainform> mainForm_;
    std::unique_ptr<ProgressForm> progressForm_;
    std::unique_ptr<WaitForm> waitForm_;
    std::unique_ptr<Tdm> dataModule_;
    std::unique_ptr<UserDirectory> users_;
    std::unique_ptr<PatientChoices> patientChoices_;
    std::unique_ptr<ServerProcedures> procedures_;
    std::unique_ptr<ExaminationRecord> record_;
    std::unique_ptr<ConnectionWatchdog> watchdog_;
};

}  // namespace rezori
