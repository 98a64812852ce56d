#pragma once

#include "app/SessionWithoutRecord.h"
#include "core/config/SystemParams.h"
#include "core/message/StationMessageServer.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"

#include <memory>

namespace rezori {

class ProgressForm;
class Tmainform;
class WaitForm;

// The objects that live from process start to exit, created in start-up
// order: the station folder and its path map, the daily log, the
// configuration store, the station's message socket, the main window and the
// long-lived tool windows.
class Workstation {
public:
    // Throws Error when the station cannot start (no station folder, a
    // missing or malformed config.xml, another workstation on this station).
    explicit Workstation(const QString& stationFolder);
    ~Workstation();

    // Shows the main window and runs the message loop.
    int run();

private:
    StationSetup station_;
    PathMap paths_;
    TSystemParams params_;
    StationMessageServer messages_;
    SessionWithoutRecord session_;
    std::unique_ptr<Tmainform> mainForm_;
    std::unique_ptr<ProgressForm> progressForm_;
    std::unique_ptr<WaitForm> waitForm_;
};

}  // namespace rezori
