/*
 * Opens the settings window from the main window's menu and checks that changes reach the running
 * station, not only the config file. init assembles a MainWindowStation, a capture device layer
 * and the main form. The form's trigger sources are a foot switch line that records every port it
 * opens and a joystick that reports no driver. init then attaches an examination record and a user
 * directory. cleanup detaches the record before releasing everything in reverse order. Tests cover
 * the setup right, the work-room label, the foot-switch delay shown and a chosen foot-switch port.
 */
#include "MainWindowStation.h"
#include "MessageBoxes.h"
#include "TestSession.h"

#include "capture/CaptureDeviceLayer.h"
#include "core/users/UserDirectory.h"
#include "ui/capture/CaptureCommands.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/RecordCommands.h"
#include "ui/settings/SettingsPageView.h"
#include "ui/settings/Tsyssetform.h"
#include "ui/shell/MainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rezori;

namespace {

// A foot switch line that opens any port and records which.
class RecordingFootSwitchLine : public FootSwitchLine {
public:
    // Keeps a reference to the test's openedPorts_ list, which must outlive the line.
    explicit RecordingFootSwitchLine(QStringList& opened) : opened_(opened) { }
    bool open(const QString& port) override
    {
        opened_ << port;
        return true;
    }
    void close() override { }
    // Always reports the line as not clear to send.
    std::optional<bool> clearToSend() override { return false; }

private:
    QStringList& opened_;
};

class NoJoystick : public JoystickEventSource {
public:
    // Every read yields no events and the NoDriver error.
    Events read() override { return {{}, JoystickError::NoDriver}; }
};

}  // namespace

// "系统设置" from the main window's settings menu.
class SettingsMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station_ = std::make_unique<test::MainWindowStation>();
        capture_ = std::make_unique<CaptureDeviceLayer>(station_->params, station_->programFolder());
        form_ = std::make_unique<Tmainform>(ShellContext {station_->programFolder(), station_->params, station_->paths,
            session_, station_->login, QSize(1440, 900), *capture_, [this] {
                return CaptureTriggerSources {
                    std::make_unique<RecordingFootSwitchLine>(openedPorts_), std::make_unique<NoJoystick>()};
            }});
        record_ = std::make_unique<ExaminationRecord>(station_->recordEnvironment(), form_->recordCommands().view());
        // The record is attached as a raw pointer; cleanup attaches nullptr before the record is
        // destroyed, so the commands never keep a pointer to a freed record.
        form_->recordCommands().attach(record_.get(), nullptr);
        users_ = std::make_unique<UserDirectory>(*station_->connection);
        form_->attachUsers(users_.get());
    }

    void cleanup()
    {
        form_->recordCommands().attach(nullptr, nullptr);
        form_.reset();
        record_.reset();
        users_.reset();
        capture_.reset();
        station_.reset();
        openedPorts_.clear();
    }

    void needsTheRightToSetUp()
    {
        // Without B_SysSetup the menu action shows the no-rights message, leading spaces included,
        // and creates no settings window.
        station_->login.B_SysSetup = false;
        QAction* open = form_->findChild<QAction*>(QStringLiteral("N_SysSetup"));
        QVERIFY(open);
        QCOMPARE(test::messagesDuring([&] { open->trigger(); }),
            QStringList {QStringLiteral("    您没有权限来执行此操作！")});
        QVERIFY(!form_->findChild<Tsyssetform*>());
    }

    // The room chosen on "站点管理" names the station in the status bar at once.
    void theRoomLabelFollowsAtOnce()
    {
        form_->findChild<QAction*>(QStringLiteral("N_SysSetup"))->trigger();
        auto* settings = form_->findChild<Tsyssetform*>();
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->windowTitle(), QStringLiteral("系统设置"));
        settings->showPage(QStringLiteral("站点管理"));
        auto* room = settings->findChild<QComboBox*>(QStringLiteral("CB_WorkRoomName"));
        // The station's stored room B超1 is preselected. Saving B超2 updates the main window's
        // L_WorkRoomSite label and the WorkRoomName key on disk.
        QCOMPARE(room->currentText(), QStringLiteral("B超1"));
        room->setCurrentText(QStringLiteral("B超2"));
        settings->findChild<QPushButton*>(QStringLiteral("B_SaveWorkRoomName"))->click();
        QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("L_WorkRoomSite"))->text(), QStringLiteral("B超2"));
        QCOMPARE(TSystemParams(station_->params.FileName())
                     .ReadString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), {}),
            QStringLiteral("B超2"));

        // "用户管理" opens the same window on its user page.
        settings->close();
        // After the close, the user-management action reuses the single existing Tsyssetform and
        // shows its TS_Users page.
        form_->findChild<QAction*>(QStringLiteral("N_UserManagement"))->trigger();
        QCOMPARE(form_->findChildren<Tsyssetform*>().size(), 1);
        QVERIFY(settings->page(QStringLiteral("TS_Users"))->isVisible());
    }

    // "脚踏开关采集延时" shows the delay the foot switch took when it started,
    // not the one saved since.
    void theFootSwitchDelayShownIsTheOneInUse()
    {
        // The delay of 700 is written before startTriggers, so the foot switch starts with it.
        // After 1500 is saved, leaving the page and coming back still shows 700, while the file
        // holds 1500.
        station_->params.WriteInteger(QStringLiteral("/config/FootSwich"), QStringLiteral("footswitchdelay"), 700);
        form_->captureCommands().startTriggers();
        Tsyssetform* settings = openSettings(QStringLiteral("图像采集设置"));
        auto* delay = settings->findChild<QLineEdit*>(QStringLiteral("E_FootSwitchDelay"));
        QCOMPARE(delay->text(), QStringLiteral("700"));
        delay->setText(QStringLiteral("1500"));
        settings->findChild<QPushButton*>(QStringLiteral("B_SaveFootSwitchDelay"))->click();
        QCOMPARE(TSystemParams(station_->params.FileName())
                     .ReadInteger(QStringLiteral("/config/FootSwich"), QStringLiteral("footswitchdelay"), 0),
            1500);
        settings->showPage(QStringLiteral("站点管理"));
        settings->showPage(QStringLiteral("图像采集设置"));
        QCOMPARE(delay->text(), QStringLiteral("700"));
    }

    // A port chosen on the page is opened at once, also where "打开" is off.
    void aChosenFootSwitchPortOpensAtOnce()
    {
        // No port is opened by startTriggers here. Choosing /dev/ttyS9 opens it at once while
        // CB_FootSwitchOff is unchecked, and stores it as port.
        form_->captureCommands().startTriggers();
        QVERIFY(openedPorts_.isEmpty());
        Tsyssetform* settings = openSettings(QStringLiteral("图像采集设置"));
        QVERIFY(!settings->findChild<QCheckBox*>(QStringLiteral("CB_FootSwitchOff"))->isChecked());
        auto* port = settings->findChild<QComboBox*>(QStringLiteral("CB_FootSwitchPort"));
        port->setEditText(QStringLiteral("/dev/ttyS9"));
        // setEditText does not emit textActivated, which comes from a user's choice, so the signal
        // is emitted by hand.
        emit port->textActivated(port->currentText());
        QCOMPARE(openedPorts_, QStringList {QStringLiteral("/dev/ttyS9")});
        QVERIFY(form_->captureCommands().footSwitch().isOpen());
        QCOMPARE(TSystemParams(station_->params.FileName())
                     .ReadString(QStringLiteral("/config/FootSwich"), QStringLiteral("port"), {}),
            QStringLiteral("/dev/ttyS9"));
    }

private:
    // Triggers the setup action and shows the page with the given tree caption. It relies on the
    // login having the setup right, so that the window exists.
    Tsyssetform* openSettings(const QString& treeEntry)
    {
        form_->findChild<QAction*>(QStringLiteral("N_SysSetup"))->trigger();
        auto* settings = form_->findChild<Tsyssetform*>();
        settings->showPage(treeEntry);
        return settings;
    }

    std::unique_ptr<test::MainWindowStation> station_;
    test::TestSession session_;
    std::unique_ptr<CaptureDeviceLayer> capture_;
    std::unique_ptr<Tmainform> form_;
    std::unique_ptr<ExaminationRecord> record_;
    std::unique_ptr<UserDirectory> users_;
    QStringList openedPorts_;
};

QTEST_MAIN(SettingsMenuTest)
#include "SettingsMenuTest.moc"
