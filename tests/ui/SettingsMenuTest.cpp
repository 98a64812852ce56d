#include "MainWindowStation.h"
#include "MessageBoxes.h"
#include "TestSession.h"

#include "capture/CaptureDeviceLayer.h"
#include "core/users/UserDirectory.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/RecordCommands.h"
#include "ui/settings/SettingsPageView.h"
#include "ui/settings/Tsyssetform.h"
#include "ui/shell/MainForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace rezori;

// "系统设置" from the main window's settings menu.
class SettingsMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station_ = std::make_unique<test::MainWindowStation>();
        capture_ = std::make_unique<CaptureDeviceLayer>(station_->params, station_->programFolder());
        form_ = std::make_unique<Tmainform>(ShellContext {station_->programFolder(), station_->params, station_->paths,
            session_, station_->login, QSize(1440, 900), *capture_});
        record_ = std::make_unique<ExaminationRecord>(station_->recordEnvironment(), form_->recordCommands().view());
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
    }

    void needsTheRightToSetUp()
    {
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
        QCOMPARE(room->currentText(), QStringLiteral("B超1"));
        room->setCurrentText(QStringLiteral("B超2"));
        settings->findChild<QPushButton*>(QStringLiteral("B_SaveWorkRoomName"))->click();
        QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("L_WorkRoomSite"))->text(), QStringLiteral("B超2"));
        QCOMPARE(TSystemParams(station_->params.FileName())
                     .ReadString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), {}),
            QStringLiteral("B超2"));

        // "用户管理" opens the same window on its user page.
        settings->close();
        form_->findChild<QAction*>(QStringLiteral("N_UserManagement"))->trigger();
        QCOMPARE(form_->findChildren<Tsyssetform*>().size(), 1);
        QVERIFY(settings->page(QStringLiteral("TS_Users"))->isVisible());
    }

private:
    std::unique_ptr<test::MainWindowStation> station_;
    test::TestSession session_;
    std::unique_ptr<CaptureDeviceLayer> capture_;
    std::unique_ptr<Tmainform> form_;
    std::unique_ptr<ExaminationRecord> record_;
    std::unique_ptr<UserDirectory> users_;
};

QTEST_MAIN(SettingsMenuTest)
#include "SettingsMenuTest.moc"
