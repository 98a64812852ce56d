/*
 * Tests the main window over a fresh station folder, a test session and a capture layer built from
 * the station's config. makeForm rebuilds the window after config changes, and login_ is edited by
 * the tests after the window is built, which it then sees at the time of each action. The tests
 * cover the title and panes, the rights-gated menus, the calling-system link, closing, saving the
 * splitter, incoming copy-data messages, confirmed parts, live video with freezing, and the
 * capture card choice.
 */
#include "ui/shell/MainForm.h"
#include "capture/CaptureDeviceLayer.h"
#include "core/config/CoreKeys.h"
#include "core/config/SystemParams.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/LoginRights.h"
#include "registration/calling/CallingKeys.h"
#include "registration/calling/CallingSystemLink.h"
#include "ui/capture/VideoPanel.h"
#include "ui/record/PatientPage.h"
#include "ui/report/parts/PartsWindow.h"
#include "TestSession.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace rezori;
using test::TestSession;

namespace {

// Accepts the modal message box that opens next and returns its title and text.
void answerNextMessageBox(QString& shown)
{
    // The title and text are joined with '|' so that a single compare checks both. Nothing happens
    // if no message box is modal when the timer fires.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station_ = std::make_unique<QTemporaryDir>();
        ensureStationFolder(station_->path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
        params_ = std::make_unique<TSystemParams>(station_->filePath(QStringLiteral("config.xml")));
        paths_ = std::make_unique<PathMap>(station_->path());
        session_ = std::make_unique<TestSession>();
        capture_ = std::make_unique<CaptureDeviceLayer>(*params_, programDirectory(station_->path()));
        // Every test starts with a window built from the station's default config.
        makeForm();
    }

    void makeForm()
    {
        // The old window goes first, so two main windows never exist at once.
        form_.reset();
        form_ = std::make_unique<Tmainform>(ShellContext {
            programDirectory(station_->path()), *params_, *paths_, *session_, login_, QSize(1440, 900), *capture_});
    }

    void cleanup()
    {
        // A clean session lets the window close as it is destroyed; login_ returns to a default
        // login for the next test.
        session_->clean = true;
        login_ = TLoginQX();
        form_.reset();
        capture_.reset();
    }

    void comesUpWithTitlePanesAndToolbar()
    {
        login_.name = QStringLiteral("张医生");
        form_->showAfterLogin();
        // The title and the user pane come from showAfterLogin with the login name set just before
        // it.
        QCOMPARE(form_->windowTitle(), QStringLiteral("Rezori医学影像归像管理系统〖超声医学学影像工作站〗"));
        QCOMPARE(
            form_->findChild<QLabel*>(QStringLiteral("StatusPane_User"))->text(), QStringLiteral("〖用户〗: 张医生"));
        QVERIFY(form_->findChild<QToolBar*>(QStringLiteral("MainToolBar")));
        // The toolbar's exit action exists but is hidden.
        QVERIFY(!form_->findChild<QAction*>(QStringLiteral("TB_Exit"))->isVisible());
        QVERIFY(form_->findChild<QWidget*>(QStringLiteral("VideoPanel")));
        for (int slot = 1; slot <= 6; ++slot)
            QVERIFY(form_->findChild<QLabel*>(QStringLiteral("ReportSlot%1").arg(slot)));
        QVERIFY(form_->findChild<QWidget*>(QStringLiteral("r_t")));
        QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("Lbl_SuoJian"))->text(), QStringLiteral("超\n声\n表\n现"));
        // The station's default config selects screen layout class 2.
        QCOMPARE(form_->screenLayout().layoutClass, 2);

        // Timer_WorkRoom names the room.
        QTRY_COMPARE_WITH_TIMEOUT(
            form_->findChild<QLabel*>(QStringLiteral("L_WorkRoomSite"))->text(), QStringLiteral("超声一室"), 5000);
    }

    void debugMenuIsHiddenUntilAskedForByAnAdministrator()
    {
        auto* debug = form_->findChild<QMenu*>(QStringLiteral("MenuDebug"));
        QVERIFY(!debug->menuAction()->isVisible());
        QString shown;
        answerNextMessageBox(shown);
        form_->findChild<QAction*>(QStringLiteral("N_ShowDebugMenu"))->trigger();
        // Without the setup right, the action only shows the permission message and leaves the
        // menu hidden.
        QCOMPARE(shown, QStringLiteral("权限管理|    您没有权限来执行此操作！"));
        QVERIFY(!debug->menuAction()->isVisible());

        login_.B_SysSetup = true;
        // With the right, each trigger toggles the menu's visibility: shown, then hidden again.
        form_->findChild<QAction*>(QStringLiteral("N_ShowDebugMenu"))->trigger();
        QVERIFY(debug->menuAction()->isVisible());
        form_->findChild<QAction*>(QStringLiteral("N_ShowDebugMenu"))->trigger();
        QVERIFY(!debug->menuAction()->isVisible());
    }

    void screenPaneFollowsTheCallingSystemLink()
    {
        auto pane = [this] { return form_->findChild<QLabel*>(QStringLiteral("StatusPane_Screen"))->text(); };
        QCOMPARE(pane(), QStringLiteral("禁用叫号系统"));

        QTcpServer callingSystem;
        // Port 0 lets the system choose a free port, which is then written into the config.
        QVERIFY(callingSystem.listen(QHostAddress::LocalHost, 0));
        writeBool(*params_, keys::UseCallingSystem, true);
        writeString(*params_, keys::CallingSystemIp, QStringLiteral("127.0.0.1"));
        writeInteger(*params_, keys::CallingSystemPort, callingSystem.serverPort());
        // The link settings are read when the window is built, so it is rebuilt after writing
        // them.
        makeForm();
        QTRY_COMPARE_WITH_TIMEOUT(pane(), QStringLiteral("已联接到叫号屏"), 5000);
        QVERIFY(form_->callingLinks().callingSystem.connected());

        QTRY_VERIFY_WITH_TIMEOUT(callingSystem.hasPendingConnections(), 5000);
        // Deleting the accepted socket closes the connection from the server side, which the pane
        // must report.
        delete callingSystem.nextPendingConnection();
        QTRY_COMPARE_WITH_TIMEOUT(pane(), QStringLiteral("已断开叫号屏"), 5000);
        QVERIFY(form_->findChild<QAction*>(QStringLiteral("N_RoomScreenTest")));
    }

    void refusesToCloseWhileTheExaminationIsNotClean()
    {
        form_->showAfterLogin();
        session_->clean = false;
        QString shown;
        answerNextMessageBox(shown);
        // close() returns false and the window stays up while the session is not clean.
        QVERIFY(!form_->close());
        QCOMPARE(shown, QStringLiteral("病例保存|请保存病例后，点工具栏的\"退出\"按钮退出！"));
        QVERIFY(form_->isVisible());

        session_->clean = true;
        QVERIFY(form_->close());
    }

    void splitterPositionIsSavedWhenMoved()
    {
        form_->showAfterLogin();
        // The window is left non-maximised at 1800 × 900 so that the splitter's width is fixed.
        form_->setWindowState(Qt::WindowNoState);
        form_->resize(1800, 900);
        auto* splitter = form_->findChild<QSplitter*>(QStringLiteral("mainsplter"));
        // 999 is the first pane's size the window comes up with.
        QTRY_COMPARE_WITH_TIMEOUT(splitter->sizes().first(), 999, 3000);
        splitter->setSizes({1100, splitter->width() - 1100 - splitter->handleWidth()});
        QCOMPARE(splitter->sizes().first(), 1100);
        // A drag reports many moves; the position is saved once it rests.
        for (int position : {1050, 1080, 1100})
            emit splitter->splitterMoved(position, 1);
        auto saved = [this] {
            TSystemParams reloaded(station_->filePath(QStringLiteral("config.xml")));
            return reloaded.ReadInteger(QStringLiteral("/config/mainform"), QStringLiteral("mainsplter"), 0);
        };
        // Right after the moves, the file still holds the old 999, so saving is delayed.
        QCOMPARE(saved(), 999);
        // Once the moves stop, the last size, 1100, reaches the config file.
        QTRY_COMPARE_WITH_TIMEOUT(saved(), 1100, 3000);
    }

    void feeCheckMessageFillsThePatientFields()
    {
        form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_zhuyuanno"))->setText(QStringLiteral("old"));
        // Fields are separated by '#' after the LouFi head. The asserts map xm to the name, xb to
        // the sex, nl to the age, kdys to the requesting doctor and sfls to the hospital number,
        // which replaces "old".
        form_->handleCopyData(QStringLiteral("LouFi#xm_王五#xb_男#nl_45#kdys_李医生#sfls_Z123#jcbj_zy"));
        QCOMPARE(form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_name"))->text(), QStringLiteral("王五"));
        QCOMPARE(form_->findChild<QComboBox*>(QStringLiteral("patient_cs_sex"))->currentText(), QStringLiteral("男"));
        QCOMPARE(form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_age"))->text(), QStringLiteral("45"));
        QCOMPARE(
            form_->findChild<QComboBox*>(QStringLiteral("patient_cs_sqdoc"))->currentText(), QStringLiteral("李医生"));
        QCOMPARE(form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_zhuyuanno"))->text(), QStringLiteral("Z123"));

        // A YYZ message with FALSE sets the fee-check print gate to false rather than leaving it
        // unset.
        form_->handleCopyData(QStringLiteral("YYZ#FALSE"));
        QCOMPARE(form_->feeCheckPrintGate(), std::optional<bool>(false));
    }

    void confirmedPartsGoToThePatientFields()
    {
        auto* parts = form_->findChild<PartsWindow*>();
        QVERIFY(parts);
        PatientFields before = form_->patientPage().fields();
        before.name = QStringLiteral("李四");
        form_->patientPage().setFields(before);
        // The window fills the patient fields from this signal: parts, the count as text, the
        // fee's string form and the HIS item ids.
        emit parts->confirmed(ConfirmedParts {QStringLiteral("肝脏|胆囊"), 2, Money::fromUnits(1205000),
                                  QStringLiteral("H01|H02"), {}},
            ExaminationChoice());
        const PatientFields after = form_->patientPage().fields();
        QCOMPARE(after.parts, QStringLiteral("肝脏|胆囊"));
        QCOMPARE(after.partCount, QStringLiteral("2"));
        QCOMPARE(after.fee, Money::fromUnits(1205000).toString());
        QCOMPARE(after.hisItem, QStringLiteral("H01|H02"));
        // Fields the confirmation does not carry, such as the name, keep their values.
        QCOMPARE(after.name, QStringLiteral("李四"));
    }


    void videoPanelShowsTheTestSourceAndFreezesIt()
    {
        form_->showAfterLogin();
        // Starts the capture layer's live video after the window is shown, so frames reach the
        // panel.
        capture_->startLive();
        auto* panel = form_->findChild<VideoPanel*>(QStringLiteral("VideoPanel"));
        // Layout class 2 hands the configured 640 × 480 panel; the slots sit
        // right of it, two columns of three.
        QCOMPARE(panel->parentWidget()->size(), QSize(640, 480));
        auto* slot1 = form_->findChild<QLabel*>(QStringLiteral("ReportSlot1"));
        auto* slot2 = form_->findChild<QLabel*>(QStringLiteral("ReportSlot2"));
        QCOMPARE(slot1->size(), QSize(120, 90));
        QCOMPARE(slot1->y(), slot2->y());
        QVERIFY(slot2->x() > slot1->x());

        QTRY_VERIFY_WITH_TIMEOUT(panel->framesShown() > 2, 10000);
        // The live frames count and the layer's state must both show live video.
        QCOMPARE(capture_->state(), 1);
        QAction* freeze = panel->findChild<QAction*>(QStringLiteral("PM_FreezeVideo"));
        QCOMPARE(freeze->text(), QStringLiteral("冻结"));
        freeze->trigger();
        QCOMPARE(freeze->text(), QStringLiteral("解冻"));
        // A frame that came in just before the freeze is still shown once.
        panel->repaint();
        const quint64 frozenAt = panel->framesShown();
        QTest::qWait(300);
        panel->repaint();
        // After 300 ms and another repaint, the count is unchanged, so no new frame was drawn
        // while frozen.
        QCOMPARE(panel->framesShown(), frozenAt);
        // "解冻" in the operations menu performs the same alternation.
        form_->findChild<QAction*>(QStringLiteral("N_Unfreeze"))->trigger();
        QCOMPARE(freeze->text(), QStringLiteral("冻结"));
        // After unfreezing, new frames are drawn again within 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(panel->framesShown() > frozenAt, 5000);
    }

    void cardChoiceNeedsTheRightAndWaitsForTheNextStart()
    {
        auto* panel = form_->findChild<VideoPanel*>(QStringLiteral("VideoPanel"));
        QAction* dshow = panel->findChild<QAction*>(QStringLiteral("N_UseDshowCard"));
        QVERIFY(dshow);
        auto storedKind = [this] {
            TSystemParams reloaded(station_->filePath(QStringLiteral("config.xml")));
            return reloaded.ReadString(QStringLiteral("/config/VideoCard"), QStringLiteral("type"), QString());
        };
        QString shown;
        answerNextMessageBox(shown);
        dshow->trigger();
        QCOMPARE(shown, QStringLiteral("权限管理|    您没有权限来执行此操作！"));
        // Without the setup right, the stored card type stays "0".
        QCOMPARE(storedKind(), QStringLiteral("0"));

        login_.B_SysSetup = true;
        answerNextMessageBox(shown);
        dshow->trigger();
        QCOMPARE(shown, QStringLiteral("切换视频采集卡|    你选择的视频采集卡设置成功，\r\n但要重新启动软件才会生效！"));
        // With the right, the stored type becomes "3", while the running layer keeps its current
        // kind, Vt, until the next start.
        QCOMPARE(storedKind(), QStringLiteral("3"));
        QCOMPARE(capture_->kind(), std::optional<CardKind>(CardKind::Vt));
        // The menu entry stays unchecked, because it reflects the running card and not the stored
        // choice.
        QVERIFY(!dshow->isChecked());
    }

private:
    std::unique_ptr<QTemporaryDir> station_;
    std::unique_ptr<TSystemParams> params_;
    std::unique_ptr<PathMap> paths_;
    std::unique_ptr<TestSession> session_;
    TLoginQX login_;
    std::unique_ptr<CaptureDeviceLayer> capture_;
    // Declared last, so it is destroyed first, before the capture layer, session and config it was
    // built over.
    std::unique_ptr<Tmainform> form_;
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
