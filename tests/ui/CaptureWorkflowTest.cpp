/*
 * Drives the whole main window against a fake camera, a fake foot switch line and the test
 * station's database, with one fresh station for each test. init builds the station parameters,
 * the capture device layer, the main form and an examination record in that order. cleanup
 * detaches the record and tears everything down in reverse. Each test presses triggers, drops
 * thumbnails, saves and reopens examinations, then reads back files, database columns and widget
 * texts. Message boxes and name prompts opened by running code are handled through messagesDuring
 * and namesAskedDuring.
 */
#include "FakeVideoDevice.h"
#include "capture/CaptureDeviceLayer.h"
#include "capture/still/StillCapture.h"
#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "core/config/SystemParams.h"
#include "core/database/SavePath.h"
#include "core/database/ServerProcedures.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/LoginRights.h"
#include "core/database/TestDatabases.h"
#include "capture/background/BackgroundEntryTable.h"
#include "record/ExaminationRecord.h"
#include "ui/capture/CaptureCommands.h"
#include "ui/capture/background/BackgroundCommands.h"
#include "ui/capture/background/BackgroundImagesPage.h"
#include "ui/capture/strip/StripPage.h"
#include "ui/capture/background/BackgroundInfoWindow.h"
#include "ui/capture/background/BackgroundListWindow.h"
#include "ui/capture/background/BufferTile.h"
#include "workflow/capture/BackgroundList.h"
#include "capture/background/BackgroundKeys.h"
#include "ui/capture/background/CaptureBufferViewer.h"
#include <QGroupBox>
#include "workflow/capture/BackgroundCapture.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/RecordCommands.h"
#include "ui/report/measurement/MeasurementPage.h"
#include "record/PatientTable.h"
#include "ui/report/ReportPage.h"
#include "ui/report/templates/TemplateWindow.h"
#include "ui/shell/MainForm.h"
#include "MainWindowStation.h"
#include "MessageBoxes.h"
#include "TestSession.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QInputDialog>
#include <QDir>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace rezori;
using test::messagesDuring;
using test::TestSession;

namespace {

// The pedal's serial line: the test raises and drops CTS.
class FakeFootSwitchLine : public FootSwitchLine {
public:
    // Holds a reference to the test's cts_ flag, so setting cts_ to true or false acts as pressing
    // or releasing the pedal; the flag is a member of the test, so it outlives every line made
    // from it.
    explicit FakeFootSwitchLine(bool& cts) : cts_(cts) { }
    // Opening any port name succeeds, so the trigger sources start without a real serial device.
    bool open(const QString&) override { return true; }
    void close() override { }
    // Always returns a value and never an empty optional, so the line reports a definite level on
    // every read.
    std::optional<bool> clearToSend() override { return cts_; }

private:
    bool& cts_;
};

class NoJoystick : public JoystickEventSource {
public:
    // Every read returns no events together with the NoDriver error, so the joystick contributes
    // no triggers.
    Events read() override { return {{}, JoystickError::NoDriver}; }
};

// The crop written into the parameters in init: 48 by 36 pixels starting at (8, 4). The 96 by 72
// frames the tests deliver are checked to come out at this size.
const QRect kCut(8, 4, 48, 36);

// Chinese reaches a field as an input method commits it.
void typeCommitted(QWidget* field, const QString& text)
{
    // sendEvent delivers the commit synchronously, so the field and anything that follows its text
    // have changed by the time this returns.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// Answers every name prompt that opens while `run` runs with `name` and
// returns how many opened.
int namesAskedDuring(const std::function<void()>& run, const QString& name)
{
    // The timer fires every 10 ms only while run spins an event loop, such as a QTRY wait or a
    // dialog's own exec. On each tick it answers whatever input dialog is active at that moment,
    // and does nothing if none is.
    int asked = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&asked, &name] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++asked;
        // Every prompt answered here must be the patient name prompt; any other input dialog fails
        // the running test.
        QCOMPARE(dialog->labelText(), QStringLiteral("请输入病人姓名"));
        dialog->setTextValue(name);
        dialog->accept();
    });
    answerer.start(10);
    run();
    // The timer is destroyed on return, so no dialog opened after run is answered.
    return asked;
}

}  // namespace

// The main window's capture on a new examination: every trigger files one
// cropped JPEG into the examination folder and one thumbnail into the strip;
// thumbnails dropped on slots are saved as the report pictures.
class CaptureWorkflowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test slot, so every test starts from a new station, device,
    // form and record, with nothing captured and no examination open.
    void init()
    {
        station_ = std::make_unique<test::MainWindowStation>();
        TSystemParams& params = station_->params;
        // The crop is written into the parameters first, ahead of the capture layer and the form.
        writeInteger(params, keys::ImageCutLeft, kCut.left());
        writeInteger(params, keys::ImageCutTop, kCut.top());
        writeInteger(params, keys::ImageCutWidth, kCut.width());
        writeInteger(params, keys::ImageCutHeight, kCut.height());
        // The foot switch is switched on with a delay of 0, so raising cts_ triggers a capture
        // without waiting.
        writeBool(params, keys::FootSwitchOpen, true);
        writeInteger(params, keys::FootSwitchDelay, 0);

        const QString programFolder = station_->programFolder();
        capture_ = std::make_unique<CaptureDeviceLayer>(
            params, programFolder,
            [this] {
                auto device = std::make_unique<test::FakeVideoDevice>();
                device_ = device.get();
                return device;
            },
            [] { return QList<CaptureDeviceEntry>(); });
        capture_->startLive();
        form_ = std::make_unique<Tmainform>(ShellContext {programFolder, params, station_->paths, session_, station_->login,
            QSize(1440, 900), *capture_, [this] {
                // Each time the form asks for trigger sources, it gets a fresh pedal bound to the
                // same cts_ flag and a joystick without a driver.
                return CaptureTriggerSources {std::make_unique<FakeFootSwitchLine>(cts_), std::make_unique<NoJoystick>()};
            }});
        // The record is built on the form's record view and then attached to the form's record
        // commands, so opening, saving and capturing all act on this one examination.
        record_ = std::make_unique<ExaminationRecord>(station_->recordEnvironment(), form_->recordCommands().view());
        form_->recordCommands().attach(record_.get(), nullptr);
        // Triggers start last, once the record is attached, so the pedal answers to cts_ from the
        // first step of every test.
        form_->captureCommands().startTriggers();
    }

    void cleanup()
    {
        // The record is detached before it is destroyed, so the form's commands keep no pointer to
        // it. The rest is reset in reverse order of creation, because the form was given the
        // capture layer and the station's parameters and paths.
        form_->recordCommands().attach(nullptr, nullptr);
        record_.reset();
        form_.reset();
        capture_.reset();
        station_.reset();
    }

    // The measurement grid, text and Word table are saved with the
    // examination and come back when it opens; a cleared grid takes its
    // files and columns with it at the next save.
    void measurementsAreSavedAndClearedWithTheExamination()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        auto* page = form_->findChild<MeasurementPage*>();
        QVERIFY(page);
        // Cell (2, 1) of the 心脏.tab grid is the value of the 主动脉根部内径 row, which the stored grid
        // text below is checked for.
        QVERIFY(page->useGridTemplate(QStringLiteral("心脏.tab")));
        page->grid()->item(2, 1)->setText(QStringLiteral("33"));
        page->text()->setPlainText(QStringLiteral("左室舒张末径:45mm"));
        QCOMPARE(record_->save().outcome, SaveOutcome::Saved);
        const int id = record_->examination().id;
        const QDir folder(record_->examination().imageFolder);
        // A save with a grid writes all three CeLiang files into the examination's image folder.
        for (const char* name : {"CeLiang.xml", "CeLiang.txt", "CeLiang.jpg"})
            QVERIFY2(folder.exists(QString::fromLatin1(name)), name);
        // Loads the patient row afresh on each call, so each check sees what the latest save
        // wrote.
        auto stored = [&](const char* column) {
            return PatientTable(*station_->connection).loadById(id)->value(QString::fromLatin1(column)).toString();
        };
        QCOMPARE(stored("CEGridFileName_mod"), QStringLiteral("心脏.tab"));
        QVERIFY(stored("CeLiangGrid").contains(QStringLiteral("主动脉根部内径,33,mm")));
        QCOMPARE(stored("CeLiang_txt"), QStringLiteral("左室舒张末径:45mm"));

        // A new examination empties the page, so the values seen after openForWork must come from
        // what was stored.
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        QVERIFY(page->gridModel().isEmpty());
        QVERIFY(page->text()->toPlainText().isEmpty());
        QVERIFY(record_->openForWork(id));
        QCOMPARE(page->grid()->item(2, 1)->text(), QStringLiteral("33"));
        QCOMPARE(page->text()->toPlainText(), QStringLiteral("左室舒张末径:45mm"));

        // Clearing the grid and saving removes all three files and both grid columns, while the
        // measurement text column keeps its value.
        page->findChild<QPushButton*>(QStringLiteral("ClearGrid"))->click();
        QCOMPARE(record_->save().outcome, SaveOutcome::Saved);
        for (const char* name : {"CeLiang.xml", "CeLiang.txt", "CeLiang.jpg"})
            QVERIFY2(!folder.exists(QString::fromLatin1(name)), name);
        QVERIFY(stored("CEGridFileName_mod").isEmpty());
        QVERIFY(stored("CeLiangGrid").isEmpty());
        QCOMPARE(stored("CeLiang_txt"), QStringLiteral("左室舒张末径:45mm"));
    }

    // With "B_JcBWuseGrid" the first examined part that has a table of its
    // name chooses it, the parts split at "|", "," and blanks.
    void theExaminedPartsChooseTheTable()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        auto* page = form_->findChild<MeasurementPage*>();
        // Without the setting, the examined parts choose nothing and the grid stays empty.
        page->chooseByParts(QStringLiteral("甲状腺|肝胆"));
        QVERIFY(page->gridModel().isEmpty());
        station_->params.WriteString(QStringLiteral("/config/part"), QStringLiteral("B_JcBWuseGrid"), QStringLiteral("1"));
        // 甲状腺 comes first but chooses nothing; 肝胆 is the first part that has a table, so it wins
        // over the later 心脏.
        page->chooseByParts(QStringLiteral("甲状腺|肝胆,心脏"));
        QCOMPARE(page->texts().gridTemplate, QStringLiteral("肝胆.tab"));
        // A blank separates the parts as well as "|" and ",".
        page->chooseByParts(QStringLiteral("乳腺 心脏"));
        QCOMPARE(page->texts().gridTemplate, QStringLiteral("心脏.tab"));
    }

    // A stored grid that cannot be read is told and left as it is: the
    // save neither rewrites nor removes its picture.
    void anUnreadableStoredGridIsLeftAlone()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        auto* page = form_->findChild<MeasurementPage*>();
        QVERIFY(page->useGridTemplate(QStringLiteral("肝胆.tab")));
        QCOMPARE(record_->save().outcome, SaveOutcome::Saved);
        // The id is kept so the same examination can be reopened after a new one has been created.
        const int id = record_->examination().id;
        const QDir folder(record_->examination().imageFolder);
        // The picture bytes from the first save are kept, to show later that no save rewrote them.
        const QByteArray picture = [&] {
            QFile file(folder.filePath(QStringLiteral("CeLiang.jpg")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(!picture.isEmpty());
        {
            QFile broken(folder.filePath(QStringLiteral("CeLiang.xml")));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a grid");
        }
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        QVERIFY(record_->openForWork(id));
        // markChanged makes the unedited examination count as changed, so the save really runs.
        record_->markChanged();
        QCOMPARE(record_->save().outcome, SaveOutcome::Saved);
        QFile file(folder.filePath(QStringLiteral("CeLiang.jpg")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The picture keeps its exact bytes, and the grid file name column still says 肝胆.tab.
        QCOMPARE(file.readAll(), picture);
        QCOMPARE(PatientTable(*station_->connection).loadById(id)->value(QStringLiteral("CEGridFileName_mod")).toString(),
            QStringLiteral("肝胆.tab"));

        // A grid file that is missing (a folder not reachable) is left alone too.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("CeLiang.xml"))));
        // The same reopen, mark and save cycle runs again, this time with the grid file absent.
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        QVERIFY(record_->openForWork(id));
        record_->markChanged();
        QCOMPARE(record_->save().outcome, SaveOutcome::Saved);
        QVERIFY(folder.exists(QStringLiteral("CeLiang.jpg")));
        QCOMPARE(PatientTable(*station_->connection).loadById(id)->value(QStringLiteral("CEGridFileName_mod")).toString(),
            QStringLiteral("肝胆.tab"));
    }

    void captureNeedsAnOpenExamination()
    {
        QAction* button = form_->findChild<QAction*>(QStringLiteral("TB_CapImage"));
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        // A frame is ready, so the refusal can only come from the missing examination.
        device_->deliver(Qt::red, {96, 72});
        const QStringList shown = messagesDuring([this] {
            // The request goes straight to the still capture, past the disabled toolbar button.
            form_->captureCommands().stillCapture().request(CaptureTrigger::HotKey);
            // The 50 ms wait lets the capture run and show its message while messagesDuring is
            // still collecting.
            QTest::qWait(50);
        });
        QCOMPARE(shown, QStringList {QStringLiteral("采集状态不正常，请检查是否创已建病例!")});
    }

    void everyTriggerFilesOneCroppedStillIntoTheStrip()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        QAction* button = form_->findChild<QAction*>(QStringLiteral("TB_CapImage"));
        QVERIFY(button->isEnabled());
        StripAndSlots& content = form_->stripAndSlots();
        // The strip shows the new examination's image folder, where captured stills are written.
        QCOMPARE(content.strip().folder(), record_->examination().imageFolder);

        // Each trigger gets a fresh frame first; the three triggers are the hot key signal, the
        // toolbar action and the foot switch through cts_.
        device_->deliver(Qt::red, {96, 72});
        emit form_->hotKeyPressed(HotKey::Capture);
        QTRY_COMPARE(content.stripImageCount(), 1);
        device_->deliver(Qt::green, {96, 72});
        button->trigger();
        QTRY_COMPARE(content.stripImageCount(), 2);
        device_->deliver(Qt::blue, {96, 72});
        // Raising cts_ is the pedal press.
        cts_ = true;
        QTRY_COMPARE(content.stripImageCount(), 3);
        // The pedal is released and 100 ms pass, time in which a second capture would have raised
        // the count.
        cts_ = false;
        QTest::qWait(100);
        QCOMPARE(content.stripImageCount(), 3);  // one press, one capture

        const QDir folder(record_->examination().imageFolder);
        // Captured stills are named c*.jpg; each one is read back to show that the 96 by 72 frames
        // were cut to the 48 by 36 of kCut.
        const QStringList files = folder.entryList({QStringLiteral("c*.jpg")}, QDir::Files);
        QCOMPARE(files.size(), 3);
        for (const QString& name : files) {
            QImageReader reader(folder.filePath(name));
            QCOMPARE(reader.size(), kCut.size());
        }
        // Capturing leaves the examination with unsaved changes.
        QVERIFY(!record_->examination().clean);
        const QLabel* count = form_->findChild<QLabel*>(QStringLiteral("Lbl_ImageCount"));
        QCOMPARE(count->text(), QStringLiteral("共 3 幅"));
    }

    void slotsAreSavedInSlotOrderAndAGapIsRefused()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        StillCapture& still = form_->captureCommands().stillCapture();
        StripAndSlots& content = form_->stripAndSlots();
        // Three colours make each capture recognisable later: red, green and blue land at strip
        // positions 0, 1 and 2.
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (const QColor& colour : colours) {
            const int before = content.stripImageCount();
            device_->deliver(colour, {96, 72});
            still.request(CaptureTrigger::Toolbar);
            QTRY_COMPARE(content.stripImageCount(), before + 1);
        }
        // No thumbnail is dropped on a slot until none is pending.
        QTRY_VERIFY(!content.strip().thumbnailsPending());

        // Thumbnails 3 and 1 into slots 1 and 2, then thumbnail 2 marked for deletion.
        QVERIFY(content.dropOnSlot({ImageSource::Kind::Thumbnail, 2}, 1));
        // Thumbnails count from 0 and slots from 1: index 2 is the blue still, now in slot 1, and
        // index 0 is the red one, now in slot 2.
        QVERIFY(content.dropOnSlot({ImageSource::Kind::Thumbnail, 0}, 2));
        // The green still's file path is taken before marking, so the test can check that the file
        // itself is gone after the save.
        const QString deleted = content.strip().at(1).path;
        content.markForDeletion(1);
        QVERIFY(record_->save().saved());

        const QDir folder(record_->examination().imageFolder);
        // Slot n is saved as rptn.jpg: rpt1 holds blue and rpt2 red, judged by the centre pixel,
        // and with two slots filled there is no rpt3.
        const QImage first(folder.filePath(QStringLiteral("rpt1.jpg")));
        const QImage second(folder.filePath(QStringLiteral("rpt2.jpg")));
        QVERIFY(first.pixelColor(first.rect().center()).blue() > 200);
        QVERIFY(second.pixelColor(second.rect().center()).red() > 200);
        QVERIFY(!folder.exists(QStringLiteral("rpt3.jpg")));
        QVERIFY(!QFileInfo::exists(deleted));
        // The still marked for deletion leaves the strip, so three thumbnails become two.
        QTRY_COMPARE(content.stripImageCount(), 2);

        // Slot 1 emptied while slot 2 holds a picture: the save is refused.
        content.clearSlot(1);
        // The refused save shows exactly one message, which names the empty slot 1, and rpt1.jpg
        // from the earlier save stays on disk.
        SaveResult result;
        const QStringList shown = messagesDuring([&] { result = record_->save(); });
        QVERIFY(!result.saved());
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("报告图片[1]为空")), qPrintable(shown.first()));
        QVERIFY(folder.exists(QStringLiteral("rpt1.jpg")));
    }

    void reopeningTheExaminationLoadsItsStripAndSlots()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        StripAndSlots& content = form_->stripAndSlots();
        device_->deliver(Qt::red, {96, 72});
        form_->captureCommands().stillCapture().request(CaptureTrigger::Toolbar);
        QTRY_COMPARE(content.stripImageCount(), 1);
        // Thumbnail 0 goes to slot 1.
        QVERIFY(content.sendToSlot(0, 1));
        QVERIFY(record_->save().saved());
        const int id = record_->examination().id;

        // A saved examination is left without a question.
        auto leave = [this](const std::function<bool()>& command) {
            // No and then Ok are passed as answers for any box that opens; the command's own
            // return value decides the check.
            bool done = false;
            messagesDuring([&] { done = command(); }, {QMessageBox::No, QMessageBox::Ok});
            return done;
        };
        QVERIFY(leave([this] { return record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite); }));
        // The new examination starts with an empty strip and an empty slot 1.
        QCOMPARE(content.stripImageCount(), 0);
        QVERIFY(content.slotPictures().isEmpty(1));
        QVERIFY(leave([this, id] { return record_->openForWork(id); }));
        // Reopening by id loads the still back into the strip and the picture into slot 1, and
        // leaves the examination without unsaved changes.
        QCOMPARE(content.stripImageCount(), 1);
        QVERIFY(!content.slotPictures().isEmpty(1));
        QVERIFY(record_->examination().clean);
    }

    // The walk of a doctor on a new examination: what the window shows follows
    // the typing and the captures, a save marks the examination saved and says
    // so, and the start-up examination never replaces one begun meanwhile.
    void captionAndCapturePaneFollowTheTypedNameAndTheCaptures()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        auto* name = form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_name"));
        QVERIFY(name);
        // The field is cleared first, so the commit sets the whole name.
        name->clear();
        typeCommitted(name, QStringLiteral("李四"));
        // The window title follows the committed name as soon as the event has been handled.
        QVERIFY2(form_->windowTitle().contains(QStringLiteral("【姓名】:李四")), qPrintable(form_->windowTitle()));

        StripAndSlots& content = form_->stripAndSlots();
        // Two stills are captured, each one waited for, so the pane's count reaches 2.
        for (int captured = 1; captured <= 2; ++captured) {
            device_->deliver(Qt::red, {96, 72});
            form_->captureCommands().stillCapture().request(CaptureTrigger::Toolbar);
            QTRY_COMPARE(content.stripImageCount(), captured);
        }
        const QLabel* pane = form_->findChild<QLabel*>(QStringLiteral("Lbl_CapPatient"));
        // The capture pane shows the typed name, two spaces, and the image count.
        QCOMPARE(pane->text(), QStringLiteral("采集: 李四  共 2 幅"));
    }

    void aSaveMarksTheExaminationSavedAndSaysSo()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        typeCommitted(form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_name")), QStringLiteral("王五"));
        QAction* save = form_->findChild<QAction*>(QStringLiteral("TB_Save"));
        // The save action is enabled while the new examination holds unsaved typing.
        QVERIFY(save->isEnabled());
        const QLabel* saved = form_->findChild<QLabel*>(QStringLiteral("Lbl_Saved"));
        QVERIFY(saved->text().isEmpty());

        // The save shows no message box; afterwards the examination is clean, the action is
        // disabled and the saved label begins with 已保存.
        const QStringList shown = messagesDuring([save] { save->trigger(); });
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(record_->examination().clean);
        QVERIFY(!save->isEnabled());
        QVERIFY2(saved->text().startsWith(QStringLiteral("已保存 ")), qPrintable(saved->text()));

        // Leaving it asks nothing; the next examination starts without the sign.
        const QStringList leaving = messagesDuring(
            [this] { QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite)); });
        // After leaving, the saved label is empty for the new examination.
        QVERIFY(leaving.isEmpty());
        QVERIFY(saved->text().isEmpty());
    }

    void theStartUpExaminationKeepsOneBegunMeanwhile()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        const int begun = record_->examination().id;
        typeCommitted(form_->findChild<QLineEdit*>(QStringLiteral("patient_cs_name")), QStringLiteral("赵六"));
        // createFirstExamination shows nothing and keeps the examination that was begun and named
        // before it.
        const QStringList shown = messagesDuring([this] { form_->recordCommands().createFirstExamination(); });
        QVERIFY(shown.isEmpty());
        QCOMPARE(record_->examination().id, begun);
    }

    void theStartUpExaminationIsCreatedWhenNoneWasBegun()
    {
        // After init no examination is open, so the start-up call has to create one.
        QVERIFY(!record_->examination().isOpen());
        form_->recordCommands().createFirstExamination();
        QVERIFY(record_->examination().isOpen());
    }

    void aWrittenTemplateLeavesTheKeyboardInTheFindings()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        // The window is shown and activated because keyboard focus only reaches widgets in the
        // active window.
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        auto* templates = form_->findChild<TemplateWindow*>();
        // takeTemplate receives the findings and the conclusion; the findings end in a full stop,
        // which the typed text follows directly.
        templates->takeTemplate({QStringLiteral("肝脏大小正常。"), QStringLiteral("肝未见异常")});
        // The first push button is a fallback; the loop picks the one labelled 写入报告&W, where &
        // marks its shortcut letter.
        auto* write = templates->findChild<QPushButton*>();
        for (auto* button : templates->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("写入报告&W"))
                write = button;
        }
        write->click();
        QTextEdit* findings = form_->findChild<ReportPage*>()->findings();
        // QTRY waits for focus to reach the findings editor.
        QTRY_COMPARE(QApplication::focusWidget(), findings);
        typeCommitted(QApplication::focusWidget(), QStringLiteral("回声均匀"));
        // The typed text lands right after the written findings, so writing left the caret at the
        // end of the new text.
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏大小正常。回声均匀"));
    }

    // Background capture: the switch turns the capture button into "后台采集"
    // and shows the information window; the first capture asks a name,
    // makes the entry and files the still into its folder, never the strip.
    void theBackgroundSwitchTurnsTheCaptureButtonRed()
    {
        auto* box = form_->findChild<QCheckBox*>(QStringLiteral("CB_HouTaiCap"));
        QAction* button = form_->findChild<QAction*>(QStringLiteral("TB_CapImage"));
        QVERIFY(box && button);
        // The action's own toolbar widget carries the colour in its style sheet, so that widget is
        // fetched to check for red and black.
        auto* tool = form_->findChild<QToolBar*>(QStringLiteral("MainToolBar"))->widgetForAction(button);
        BackgroundInfoWindow& info = form_->captureCommands().backgroundCommands().infoWindow();

        // Checking the box turns background capture on: the button shows 后台采集 in bold 14 point,
        // the button and the box turn red, and the information window opens at the top left
        // corner.
        box->setChecked(true);
        QVERIFY(form_->captureCommands().background().isOn());
        QCOMPARE(button->text(), QStringLiteral("后台采集"));
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pointSize(), 14);
        QVERIFY(tool->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(box->styleSheet().contains(QStringLiteral("color: red")));
        QVERIFY(info.isVisible());
        QCOMPARE(info.pos(), QPoint(0, 0));

        // Unchecking brings back 前台采集 in plain 12 point, black on the button and white on the box,
        // and hides the window.
        box->setChecked(false);
        QCOMPARE(button->text(), QStringLiteral("前台采集"));
        QVERIFY(!button->font().bold());
        QCOMPARE(button->font().pointSize(), 12);
        QVERIFY(tool->styleSheet().contains(QStringLiteral("black")));
        QVERIFY(box->styleSheet().contains(QStringLiteral("color: white")));
        QVERIFY(!info.isVisible());
    }

    void aBackgroundCaptureWithoutAnEntryAsksANameFirst()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        BackgroundCapture& background = form_->captureCommands().background();
        form_->findChild<QCheckBox*>(QStringLiteral("CB_HouTaiCap"))->setChecked(true);
        // Switching on creates no entry by itself.
        QVERIFY(!background.current());

        device_->deliver(Qt::red, {96, 72});
        // The capture waits until the entry has one image; the name prompt is answered while QTRY
        // spins, and -1 stands for no entry yet, so the wait never dereferences a null entry.
        const int asked = namesAskedDuring(
            [this, &background] {
                emit form_->hotKeyPressed(HotKey::Capture);
                QTRY_COMPARE(background.current() ? background.current()->imageCount : -1, 1);
            },
            QStringLiteral("王五"));
        QCOMPARE(asked, 1);
        const BackgroundEntry entry = *background.current();
        QCOMPARE(entry.name, QStringLiteral("王五"));
        // The entry gets a generated number beginning with cs.
        QVERIFY(entry.number.startsWith(QStringLiteral("cs")));
        const QString folder = background.folderOf(entry.subPath);
        // The still goes into the entry's own folder under the local image root and is counted in
        // the entry's database row, never in the strip.
        QVERIFY(folder.startsWith(station_->savePath.localImageRoot));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("c*.jpg")}, QDir::Files).size(), 1);
        QCOMPARE(BackgroundEntryTable(*station_->connection).find(entry.number)->imageCount, 1);
        QCOMPARE(form_->stripAndSlots().stripImageCount(), 0);
        auto* count = form_->captureCommands().backgroundCommands().infoWindow().findChild<QLabel*>(
            QStringLiteral("L_htCount"));
        // The information window's L_htCount label shows the entry's image count.
        QCOMPARE(count->text(), QStringLiteral("1"));

        // The foot switch goes to the same entry without another question.
        device_->deliver(Qt::green, {96, 72});
        // The name 不该问 would be typed if a prompt opened, and asked would then be above 0.
        const int again = namesAskedDuring(
            [this, &background] {
                cts_ = true;
                QTRY_COMPARE(background.current()->imageCount, 2);
                cts_ = false;
            },
            QStringLiteral("不该问"));
        QCOMPARE(again, 0);
        QCOMPARE(BackgroundEntryTable(*station_->connection).find(entry.number)->imageCount, 2);
        QCOMPARE(form_->stripAndSlots().stripImageCount(), 0);
    }

    void theQuickHotKeySwitchesOnAndMakesAnEntryAtOnce()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        BackgroundCapture& background = form_->captureCommands().background();
        // The quick hot key alone switches background capture on, ticks the box and creates an
        // entry from one prompt, with no image yet.
        const int asked = namesAskedDuring(
            [this] { emit form_->hotKeyPressed(HotKey::QuickBackgroundCapture); }, QStringLiteral("赵六"));
        QCOMPARE(asked, 1);
        QVERIFY(background.isOn());
        QVERIFY(form_->findChild<QCheckBox*>(QStringLiteral("CB_HouTaiCap"))->isChecked());
        QCOMPARE(background.current()->name, QStringLiteral("赵六"));
        QCOMPARE(background.current()->imageCount, 0);
    }

    // The page "后台图像": the entry is listed with its count, its images are
    // previewed and "使用所有图像" copies them into the open examination.
    void theEntryIsListedAndItsImagesGoIntoTheExamination()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        BackgroundCapture& background = form_->captureCommands().background();
        form_->findChild<QCheckBox*>(QStringLiteral("CB_HouTaiCap"))->setChecked(true);
        device_->deliver(Qt::red, {96, 72});
        // The prompt count is not checked here; the QTRY inside confirms the entry holds one
        // image.
        namesAskedDuring(
            [this, &background] {
                form_->captureCommands().stillCapture().request(CaptureTrigger::Toolbar);
                QTRY_COMPARE(background.current() ? background.current()->imageCount : -1, 1);
            },
            QStringLiteral("王五"));

        BackgroundImagesPage& page = form_->captureCommands().backgroundCommands().page();
        QTableView& list = page.list();
        const QAbstractItemModel& rows = *list.model();
        // The columns are number, name and image count, and the row is painted with a fixed
        // background colour.
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.index(0, 0).data().toString(), background.current()->number);
        QCOMPARE(rows.index(0, 1).data().toString(), QStringLiteral("王五"));
        QCOMPARE(rows.index(0, 2).data().toInt(), 1);
        QCOMPARE(rows.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xF4, 0xF0, 0x97));

        // Choosing any cell of the row shows that entry's images in the preview.
        list.setCurrentIndex(rows.index(0, 1));
        QCOMPARE(page.preview().count(), 1);
        // useAllImages copies the entry's stills into the open examination, refreshes the strip
        // and turns the capture tabs to the strip page.
        page.useAllImages();
        const QDir folder(record_->examination().imageFolder);
        QCOMPARE(folder.entryList({QStringLiteral("c*.jpg")}, QDir::Files).size(), 1);
        QTRY_COMPARE(form_->stripAndSlots().stripImageCount(), 1);
        QCOMPARE(form_->findChild<QTabWidget*>(QStringLiteral("PageControl_Cap"))->currentWidget(),
            static_cast<QWidget*>(&form_->stripPage()));
        // The entry keeps its image.
        QCOMPARE(BackgroundCapture::imagesIn(background.folderOf(background.current()->subPath)).size(), 1);

        // Deleting the entry asks first; its folder stays.
        const QStringList refused = messagesDuring([&page] { page.deleteChosen(); }, {QMessageBox::No});
        // Answering No keeps the row; answering Yes removes it from the list, while the images in
        // the entry's folder stay.
        QCOMPARE(refused.size(), 1);
        QCOMPARE(rows.rowCount(), 1);
        messagesDuring([&page] { page.deleteChosen(); }, {QMessageBox::Yes});
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(BackgroundCapture::imagesIn(background.folderOf(background.current()->subPath)).size(), 1);
    }

    void theEntryListSortsByAClickedTitle()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        BackgroundCapture& background = form_->captureCommands().background();
        for (const QString& name : {QStringLiteral("乙"), QStringLiteral("甲")}) {
            // createEntry opens the name prompt, which is answered with 乙 and then with 甲.
            namesAskedDuring([&background] { background.createEntry(); }, name);
            QTest::qWait(1000);  // one entry per second: numbers carry the seconds
        }
        QTableView& list = form_->captureCommands().backgroundCommands().page().list();
        const QAbstractItemModel& rows = *list.model();
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.index(0, 1).data().toString(), QStringLiteral("甲"));  // newest number first
        // Emitting sectionClicked acts as a click on the header: the first click on the number
        // column sorts ascending and marks its title with ↑.
        emit list.horizontalHeader()->sectionClicked(0);
        QCOMPARE(rows.headerData(0, Qt::Horizontal).toString(), QStringLiteral("临时号↑"));
        QCOMPARE(rows.index(0, 1).data().toString(), QStringLiteral("乙"));
        // Sorting by name drops the arrow from the number title, and a second click on the same
        // title turns ↑ into ↓.
        emit list.horizontalHeader()->sectionClicked(1);
        QCOMPARE(rows.headerData(0, Qt::Horizontal).toString(), QStringLiteral("临时号"));
        QCOMPARE(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("姓名↑"));
        emit list.horizontalHeader()->sectionClicked(1);
        QCOMPARE(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("姓名↓"));

        // "新后台采集图像" is a second view of the same entries.
        QWidget& floating = form_->captureCommands().backgroundCommands().openFloatingEntries();
        // The floating window's htgrid table shows the same rows, and an entry made afterwards
        // appears in both views.
        QCOMPARE(floating.windowTitle(), QStringLiteral("新后台采集图像"));
        QTableView* second = floating.findChild<QTableView*>(QStringLiteral("htgrid"));
        QCOMPARE(second->model()->rowCount(), 2);
        namesAskedDuring([&background] { background.createEntry(); }, QStringLiteral("丙"));
        QCOMPARE(second->model()->rowCount(), 3);
        QCOMPARE(rows.rowCount(), 3);
    }

    // The capture buffer: its toolbar entry files stills into "houtaiCap";
    // the viewer selects tiles by a click, asks before deleting, and loads
    // the selected images into the open examination, deleting them from the
    // buffer when asked to.
    void theBufferViewerLoadsTheSelectedImagesIntoTheExamination()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        auto* bufferCapture = form_->findChild<QAction*>(QStringLiteral("TB_HouTaiCapBuffer"));
        QVERIFY(bufferCapture);
        // The buffer folder comes from the still capture; the buffer action writes its c*.jpg
        // files there and adds nothing to the strip.
        const QDir buffer(form_->captureCommands().stillCapture().captureBufferFolder());
        for (int captured = 1; captured <= 2; ++captured) {
            device_->deliver(captured == 1 ? Qt::red : Qt::green, {96, 72});
            bufferCapture->trigger();
            QTRY_COMPARE(buffer.entryList({QStringLiteral("c*.jpg")}, QDir::Files).size(), captured);
        }
        QCOMPARE(form_->stripAndSlots().stripImageCount(), 0);

        CaptureBufferViewer& viewer = form_->captureCommands().backgroundCommands().openBufferViewer();
        // Tiles count from 0 but tooltips from 1, so tile 1 reads 第 2 幅, and the group title gives
        // the image count.
        QCOMPARE(viewer.tiles().size(), 2);
        QCOMPARE(viewer.findChild<QGroupBox*>()->title(), QStringLiteral("缓冲区图片 共( 2 幅)"));
        QCOMPARE(viewer.tiles()[1]->toolTip(), QStringLiteral("第 2 幅"));
        // A left click selects a tile, and the selected tile shows blue at its pixel (1, 1), read
        // from a grab of the tile.
        QTest::mouseClick(viewer.tiles()[0], Qt::LeftButton);
        QCOMPARE(viewer.selectedFiles().size(), 1);
        QCOMPARE(viewer.tiles()[0]->grab().toImage().pixelColor(1, 1), QColor(Qt::blue));

        // Deleting the selection and clearing the buffer both ask first, and answering No leaves
        // both tiles in place.
        const QStringList asked = messagesDuring([&viewer] { viewer.deleteSelected(); }, {QMessageBox::No});
        QCOMPARE(asked.size(), 1);
        QCOMPARE(viewer.tiles().size(), 2);
        const QStringList clearing = messagesDuring([&viewer] { viewer.clearBuffer(); }, {QMessageBox::No});
        QCOMPARE(clearing, QStringList {QStringLiteral("  清空后的临时图片不可恢复，直的要清空吗?")});

        // With all tiles selected and delete-when-loaded ticked, loading copies both stills into
        // the examination, removes every .jpg from the buffer, hides the viewer and turns to the
        // strip page.
        viewer.selectAll(true);
        viewer.deleteWhenLoaded().setChecked(true);
        viewer.loadSelected();
        QCOMPARE(QDir(record_->examination().imageFolder).entryList({QStringLiteral("c*.jpg")}, QDir::Files).size(), 2);
        QCOMPARE(buffer.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 0);
        QTRY_COMPARE(form_->stripAndSlots().stripImageCount(), 2);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(form_->findChild<QTabWidget*>(QStringLiteral("PageControl_Cap"))->currentWidget(),
            static_cast<QWidget*>(&form_->stripPage()));
    }

    // The background list window with "FootSwichHouTai": the main button
    // says "后台采集" and the foot switch captures into the chosen row's
    // folder; a row whose folder is gone is refused with a message.
    void theFootSwitchCapturesIntoTheBackgroundListWindowsRow()
    {
        QVERIFY(record_->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        // Both settings are written before the list window opens.
        writeBool(station_->params, keys::FootSwitchToBackground, true);
        writeBool(station_->params, keys::QuickNewShown, true);
        BackgroundListWindow& window = form_->captureCommands().backgroundCommands().openListWindow();
        QAction* button = form_->findChild<QAction*>(QStringLiteral("TB_CapImage"));
        QCOMPARE(button->text(), QStringLiteral("后台采集"));
        QVERIFY(!window.captureButton().isEnabled());  // no row yet

        // Quick new creates and chooses a row, which enables the window's capture button; the
        // row's folder lies under the local image root.
        window.quickNewButton().click();
        BackgroundList& list = form_->captureCommands().backgroundList();
        QVERIFY(list.chosen());
        QVERIFY(window.captureButton().isEnabled());
        const QString folder = list.captureFolder().folder;
        QVERIFY(folder.startsWith(station_->savePath.localImageRoot));

        device_->deliver(Qt::red, {96, 72});
        // The pedal capture is counted on the chosen row and written into its folder, not into the
        // strip.
        cts_ = true;
        QTRY_COMPARE(list.chosen()->imageCount, 1);
        cts_ = false;
        QCOMPARE(QDir(folder).entryList({QStringLiteral("c*.jpg")}, QDir::Files).size(), 1);
        QCOMPARE(form_->stripAndSlots().stripImageCount(), 0);

        // With the row's folder removed, a hot key capture shows one message that starts with
        // kFolderMissing.
        QDir(folder).removeRecursively();
        device_->deliver(Qt::green, {96, 72});
        const QStringList shown = messagesDuring([this] {
            emit form_->hotKeyPressed(HotKey::Capture);
            QTest::qWait(100);
        });
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QString::fromUtf8(background_list_messages::kFolderMissing)), qPrintable(shown.first()));

        // The hand-over box switches the main button between 前台采集 and 后台采集; closing the window
        // brings back 前台采集 and closes the list.
        window.handOverBox().setChecked(false);
        QCOMPARE(button->text(), QStringLiteral("前台采集"));
        window.handOverBox().setChecked(true);
        QCOMPARE(button->text(), QStringLiteral("后台采集"));
        window.close();
        QCOMPARE(button->text(), QStringLiteral("前台采集"));
        QVERIFY(!list.isOpen());
    }

private:
    // cleanup resets the pointer members in reverse order of creation; session_ is a plain member
    // that lives as long as the test object and is handed to each form.
    std::unique_ptr<test::MainWindowStation> station_;
    TestSession session_;
    std::unique_ptr<CaptureDeviceLayer> capture_;
    // Set by the device factory in init, and valid only while capture_ exists.
    test::FakeVideoDevice* device_ = nullptr;
    std::unique_ptr<Tmainform> form_;
    std::unique_ptr<ExaminationRecord> record_;
    // Read by each FakeFootSwitchLine through its reference: true means the pedal is down.
    bool cts_ = false;
};

// QTEST_MAIN creates the application object and runs every private slot as a test, calling init
// before each one and cleanup after it.
QTEST_MAIN(CaptureWorkflowTest)
#include "CaptureWorkflowTest.moc"
