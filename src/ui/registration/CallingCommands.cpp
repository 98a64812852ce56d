/*
 * Owns the calling-system and room-screen links, both built from the stored settings and started
 * when the commands are made. The calling system's status goes straight to the status pane, and
 * its user messages go to one reused warning box. settingChanged reloads the settings of just the
 * link whose section matches the changed key. A debug-menu action sends a typed test text to the
 * room screen.
 */
#include "ui/registration/CallingCommands.h"

#include "registration/calling/CallingKeys.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace rezori {

CallingCommands::CallingCommands(Window window)
    : QObject(&window.window),
      window_(window),
      callingSystem_(CallingSystemSettings::read(window.params)),
      roomScreen_(RoomScreenSettings::read(window.params))
{
    connect(&callingSystem_, &CallingSystemLink::statusChanged, &window_.statusPane, &QLabel::setText);
    connect(&callingSystem_, &CallingSystemLink::userMessage, this, &CallingCommands::showMessage);
    QAction* test = window_.debugMenu.addAction(QStringLiteral("诊室小屏发送消息测试"));
    test->setObjectName(QStringLiteral("N_RoomScreenTest"));
    connect(test, &QAction::triggered, this, &CallingCommands::roomScreenTest);

    callingSystem_.start();
    roomScreen_.start();
}

void CallingCommands::settingChanged(const ConfigKey& key)
{
    // Sections are compared as C strings; a key from any other section changes neither link.
    if (qstrcmp(key.section, keys::UseCallingSystem.section) == 0)
        callingSystem_.applySettings(CallingSystemSettings::read(window_.params));
    else if (qstrcmp(key.section, keys::UseRoomScreen.section) == 0)
        roomScreen_.applySettings(RoomScreenSettings::read(window_.params));
}

void CallingCommands::roomScreenTest()
{
    bool accepted = false;
    // The text box is filled with a template; on cancel nothing is sent.
    const QString text = QInputDialog::getText(&window_.window, QStringLiteral("诊室小屏-消息测试       "),
        QStringLiteral("请输入诊室小屏测试参数"), QLineEdit::Normal, QStringLiteral("#WAITOR::NAME={name}&WINID={num}"),
        &accepted);
    if (accepted)
        roomScreen_.send(text);
}

void CallingCommands::showMessage(const QString& message)
{
    // WA_DeleteOnClose deletes the box when it closes, and the QPointer then becomes null, so the
    // next message opens a new box.
    if (messageBox_) {
        messageBox_->setText(message);
        messageBox_->raise();
        return;
    }
    messageBox_
        = new QMessageBox(QMessageBox::Warning, QStringLiteral("叫号系统"), message, QMessageBox::Ok, &window_.window);
    messageBox_->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the box window-modal and returns at once, so the link's signal handling is not
    // blocked.
    messageBox_->open();
}

}  // namespace rezori
