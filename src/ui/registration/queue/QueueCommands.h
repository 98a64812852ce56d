#pragma once

#include "registration/calling/CallingLinks.h"
#include "workflow/queue/CallArrival.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QAction;
class QMainWindow;
class QTabWidget;
class QToolBar;

namespace rezori {

class BackgroundCapture;
class CallAnnouncement;
class CallingSystemLink;
class PatientCalling;
class PrintCommands;
class QueueWindow;
class QueueWorkList;
class RecordCommands;
class RegistrationCommands;
class RoomScreenLink;
class TSystemParams;

// The main window's side of the waiting queue: the toggle button "工作列表"
// and the queue window it opens, and what the window asks of the main
// window: examinations made from entries, the patient panel, background
// capture into an entry's folder, the calling system's link.
class QueueCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QMainWindow& window;
        QToolBar& toolbar;
        QTabWidget& capturePages;
        QTabWidget& reportPages;
        RecordCommands& record;
        RegistrationCommands& registration;
        PrintCommands& print;
        BackgroundCapture& background;
        CallingLinks links;
        TSystemParams& params;
        QString room;
    };

    explicit QueueCommands(Window window);
    ~QueueCommands() override;

    // "工作列表": opens or closes the queue window (or the registration list
    // when the station is set so).
    void workListButton(bool checked);

private:
    bool createQueueWindow();
    void makeExamination(int entryId, ArrivalKind kind, bool arrival);
    void loadIntoExamination(int entryId);
    std::optional<QString> entryFolder(int entryId);
    void backgroundCapture(int entryId);
    void openImageFolder(int entryId);

    Window window_;
    QAction* button_ = nullptr;
    std::unique_ptr<QueueWorkList> lists_;
    std::unique_ptr<CallAnnouncement> announcement_;
    std::unique_ptr<PatientCalling> calling_;
    QPointer<QueueWindow> queueWindow_;
};

}  // namespace rezori
