#pragma once

#include <QString>
#include <optional>

namespace rezori {

// The examination a split station captures for (the room's capture target).
struct CapturePatient {
    QString number;  // csid
    QString name;
    QString folder;  // local image folder
};

// What the capture request needs to know about the station at the moment it
// is handled. The main window fills it from the open examination, the room's
// targets and the background capture window.
struct CaptureSituation {
    bool captureEnabled = false;        // an examination was created or opened; "前台采集" is enabled
    bool locked = false;                // another workstation holds the examination
    QString examinationNumber;          // the examination on screen
    QString examinationFolder;          // its local image folder
    int stripCount = 0;
    int stripCapacity = 40;
    bool backgroundCapture = false;     // "启用后台采集" is on
    bool backgroundWindowOpen = false;  // the background list window is open
    bool backgroundWindowCanCapture = false;  // and its capture button is enabled
    bool toBackgroundWindow = false;    // "FootSwichHouTai"
    bool splitMode = false;             // "B_capRptStatusSplite"
    std::optional<CapturePatient> capturePatient;  // the room's capture target in split mode
};

// Where captures go, as the main window sees it.
class CaptureDestination {
public:
    virtual ~CaptureDestination() = default;
    virtual CaptureSituation situation() const = 0;
    // The folder of the current background entry, creating an entry when
    // none is current; nullopt when none can be made.
    virtual std::optional<QString> backgroundEntryFolder() = 0;
    // The folder of the background list window's chosen row, or why a
    // capture into it is refused.
    struct RowFolder {
        QString folder;
        QString refusal;
    };
    virtual RowFolder backgroundRowFolder() = 0;
};

}  // namespace rezori
