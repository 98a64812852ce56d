#pragma once

#include "registration/calling/CallingLinks.h"
#include "registration/calling/CallingSystemLink.h"
#include "registration/calling/RoomScreenLink.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QMainWindow;
class QMenu;
class QMessageBox;

namespace rezori {

class TSystemParams;
struct ConfigKey;

// The main window's side of calling: the calling-system and door-screen
// links for the whole run (started from the settings when the window is
// made, closed when it goes), the status pane that follows the calling
// system, its messages to the user, and the debug command
// "诊室小屏发送消息测试".
class CallingCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QMainWindow& window;
        QMenu& debugMenu;
        QLabel& statusPane;
        TSystemParams& params;
    };

    explicit CallingCommands(Window window);

    CallingLinks links() { return {callingSystem_, roomScreen_}; }

    // A key of "/config/叫号系统" or "/config/RoomScreen" was changed in the
    // settings dialog: both links take the stored settings.
    void settingChanged(const ConfigKey& key);

    // "诊室小屏发送消息测试": the answer goes to the door screen unchanged.
    void roomScreenTest();

private:
    // One box at a time: a new message replaces the text of a box still open.
    void showMessage(const QString& message);

    Window window_;
    CallingSystemLink callingSystem_;
    RoomScreenLink roomScreen_;
    QPointer<QMessageBox> messageBox_;
};

}  // namespace rezori
