/*
 * Builds the main window's commands for the examination record: toolbar and menu actions,
 * status-bar panes, and the auto-save timer, all bound to the ExaminationRecord reached through
 * room_. The page signals feed that record: changes mark it changed, a left name is stored, and a
 * chosen reporting doctor is remembered. attach hands over the record and user directory, and
 * every command returns early until a record is there. refresh reads the open examination and the
 * room's state, then sets the save action, read-only modes, lock text, target pictures and
 * caption. create starts or stops auto-save, and save holds a guard flag so two saves never
 * overlap.
 */
#include "ui/record/RecordCommands.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/users/LoginRights.h"
#include "record/ExaminationNumber.h"
#include "record/ExaminationRecord.h"
#include "record/RecordKeys.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/NumberRuleDialog.h"
#include "ui/record/PatientPage.h"
#include "ui/report/ReportPage.h"
#include "ui/users/AdminPasswordForm.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QUrl>

namespace rezori {

namespace {

using NewExamination = ExaminationRecord::NewExamination;

// The new-examination commands of the operation menu.
struct NewExaminationCommand {
    const char* caption;
    const char* objectName;
    NewExamination variant;
};

// Each entry becomes one operation-menu action, in this order, and that action calls create with
// the entry's variant.
constexpr NewExaminationCommand kNewExaminationCommands[] = {
    {"新病例(采集+写报告)", "N_NewCapAndWrite", NewExamination::CaptureAndWrite},
    {"新病例 写报告", "N_NewWriteOnly", NewExamination::WriteOnly},
    {"新病例 采集图像", "N_NewCaptureOnly", NewExamination::CaptureOnly},
    {"新病例（不改变采集+写报告状态）", "N_NewKeepTargets", NewExamination::KeepTargets},
    {"当前病人再次建新例", "N_NewSamePatient", NewExamination::SamePatient},
};

// One minute in milliseconds, the unit QTimer takes; for example, 5 auto-save minutes gives 5 ×
// 60000 = 300000 ms.
constexpr int kMinute = 60000;

// Double-clicking a pane runs a handler.
class DoubleClick : public QObject {
public:
    // Parented to the watched object, so the filter is deleted along with the pane it watches.
    DoubleClick(QObject* watched, std::function<void()> handler) : QObject(watched), handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    // A double-click is consumed, so the pane gets no further handling of it; every other event
    // passes through untouched.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

// The 24×24 size is fixed here, but the picture itself is set later by refresh.
QLabel* statusPicture(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFixedSize(24, 24);
    return label;
}

}  // namespace

RecordCommands::RecordCommands(Window window)
    : QObject(&window.window), window_(std::move(window)),
      view_(std::make_unique<MainRecordView>(window_.window, window_.patient, window_.report, window_.images))
{
    view_->setChangedHandler([this] { refresh(); });
    // Without a user directory (before attach) the check fails, so nothing guarded by the password
    // can run.
    view_->setPasswordCheck([this] { return users_ && AskAdministratorPassword(*users_, window_.login, &window_.window); });

    // The toolbar button always creates the capture-and-write variant, whatever the menus offer.
    QAction* newExamination = window_.toolbar.addAction(QStringLiteral("新病例"));
    newExamination->setObjectName(QStringLiteral("TB_NewPatient"));
    connect(newExamination, &QAction::triggered, this, [this] { create(int(NewExamination::CaptureAndWrite)); });
    saveAction_ = window_.toolbar.addAction(QStringLiteral("保存"));
    saveAction_->setObjectName(QStringLiteral("TB_Save"));
    // Disabled until refresh finds an open examination that has changes and is not read-only.
    saveAction_->setEnabled(false);
    connect(saveAction_, &QAction::triggered, this, [this] { save(false); });
    // Placed before the file menu's first action; if the menu is empty, value(0) gives null and
    // insertAction appends instead.
    window_.fileMenu.insertAction(window_.fileMenu.actions().value(0), saveAction_);

    // The variant is captured by value in each lambda, so each action keeps its own variant after
    // the loop.
    for (const NewExaminationCommand& command : kNewExaminationCommands) {
        connect(addAction(window_.operateMenu, QString::fromUtf8(command.caption), command.objectName), &QAction::triggered,
            this, [this, variant = command.variant] { create(int(variant)); });
    }
    window_.operateMenu.addSeparator();
    connect(addAction(window_.operateMenu, QStringLiteral("清除本诊室写采状态"), "N_ClearRoomMarks"), &QAction::triggered, this,
        &RecordCommands::clearRoomMarks);
    connect(addAction(window_.operateMenu, QStringLiteral("解除病例锁定"), "N_ReleaseHold"), &QAction::triggered, this,
        &RecordCommands::releaseStaleHold);
    connect(addAction(window_.operateMenu, QStringLiteral("打开当前病人文件夹"), "N_OpenImageFolder"), &QAction::triggered,
        this, &RecordCommands::openImageFolder);
    connect(addAction(window_.settingsMenu, QStringLiteral("超声号生成规则"), "N_NumberRule"), &QAction::triggered, this,
        &RecordCommands::showNumberRule);
    connect(addAction(window_.settingsMenu, QStringLiteral("初始化超声号"), "N_ResetNumber"), &QAction::triggered, this,
        &RecordCommands::resetCounter);

    lockPane_ = new QLabel(&window_.window);
    lockPane_->setObjectName(QStringLiteral("Panel_Lock"));
    lockPane_->setToolTip(QStringLiteral("双击打开病例图像文件夹"));
    new DoubleClick(lockPane_, [this] { openImageFolder(); });
    capturePicture_ = statusPicture(&window_.window, "Img_CapStatus");
    writePicture_ = statusPicture(&window_.window, "Img_WriteStatus");
    captureTarget_ = new QLabel(&window_.window);
    captureTarget_->setObjectName(QStringLiteral("Lbl_CapPatient"));
    savedPane_ = new QLabel(&window_.window);
    savedPane_->setObjectName(QStringLiteral("Lbl_Saved"));
    window_.statusBar.addWidget(capturePicture_);
    window_.statusBar.addWidget(writePicture_);
    window_.statusBar.addWidget(captureTarget_);
    // The stretch factor of 1 lets the lock pane take the width the fixed panes leave.
    window_.statusBar.addWidget(lockPane_, 1);
    window_.statusBar.addWidget(savedPane_);

    connect(&window_.patient, &PatientPage::changed, this, [this] {
        if (!record())
            return;
        record()->markChanged();
        // The caption and the capture pane name the patient as typed.
        showCaptionAndCapturePane();
    });
    connect(&window_.report, &ReportPage::changed, this, [this] {
        if (record())
            record()->markChanged();
    });
    connect(&window_.patient, &PatientPage::nameLeft, this, [this](const QString& name) {
        if (record())
            record()->storeNameNow(name);
    });
    connect(&window_.patient, &PatientPage::reportingDoctorChosen, this, [this](const QString& doctor) {
        if (record())
            record()->rememberReportingDoctor(doctor);
    });
    // The timer is only started or stopped in create; each timeout makes an automatic save.
    connect(&autoSave_, &QTimer::timeout, this, [this] { save(true); });
}

RecordCommands::~RecordCommands() = default;

QAction* RecordCommands::addAction(QMenu& menu, const QString& text, const char* objectName)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

// Shows the refusal itself and returns granted, so callers can simply return on false.
bool RecordCommands::checkRight(bool granted)
{
    if (!granted)
        QMessageBox::information(&window_.window, QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"));
    return granted;
}

// Refreshes at once so the panes show the attached record's state without waiting for a change.
void RecordCommands::attach(ExaminationRecord* record, UserDirectory* users)
{
    room_.attach(record);
    users_ = users;
    refresh();
}

void RecordCommands::createNewExamination()
{
    create(int(NewExamination::CaptureAndWrite));
}

void RecordCommands::createFirstExamination()
{
    // The doctor may have started or opened an examination before the timer
    // fired; that one stays.
    if (record() && record()->examination().firstExamination)
        create(int(NewExamination::CaptureAndWrite));
}

void RecordCommands::openLastWhenConfigured()
{
    if (record() && readBool(window_.params, keys::OpenLastExaminationAtStart))
        record()->openLast();
}

// The page gets the rights before the record hands the open examination over to the new user.
void RecordCommands::userSwitched()
{
    window_.patient.applyRights(window_.login);
    if (record())
        record()->userSwitched();
}

// The int is cast back to NewExamination; if createExamination fails, the timer and rights stay as
// they were.
void RecordCommands::create(int variant)
{
    if (!record())
        return;
    const auto kind = NewExamination(variant);
    if (!record()->createExamination(kind))
        return;
    // Auto-save runs for examinations this station works on.
    if (kind == NewExamination::CaptureAndWrite || kind == NewExamination::SamePatient) {
        if (readBool(window_.params, keys::AutoSave))
            autoSave_.start(qMax(1, readInteger(window_.params, keys::AutoSaveMinutes)) * kMinute);
        else
            autoSave_.stop();
    } else {
        autoSave_.stop();
    }
    // Reapplying the rights locks again any guarded fields the user had unlocked for the previous
    // examination.
    window_.patient.applyRights(window_.login);
    // Every variant except CaptureOnly announces an examination this station writes.
    if (kind != NewExamination::CaptureOnly)
        emit examinationCreated();
}

SaveOutcome RecordCommands::save(bool automatic)
{
    // A save never starts while one runs (the auto-save timer fires during
    // the message boxes of a save).
    if (!record() || saving_)
        return SaveOutcome::NothingToSave;
    // The flag is set before beforeSave_ runs, so a timer firing inside that step or inside the
    // save's boxes returns NothingToSave.
    saving_ = true;
    if (beforeSave_)
        beforeSave_();
    // The view knows the save is automatic only while it runs; the flag is cleared again straight
    // after.
    view_->setAutoSaving(automatic);
    const SaveResult result = record()->save();
    view_->setAutoSaving(false);
    saving_ = false;
    // A sign that needs no answer: the time of the last save that wrote everything.
    if (result.saved())
        savedPane_->setText(QStringLiteral("已保存 ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return result.outcome;
}

void RecordCommands::clearRoomMarks()
{
    if (!record())
        return;
    record()->clearRoomMarks();
}

void RecordCommands::resetCounter()
{
    if (!checkRight(window_.login.B_SysSetup))
        return;
    try {
        // Read, zero, write and store all happen inside the try, so an Error from any of them is
        // shown and nothing is logged.
        Tcsno format = Tcsno::read(window_.params);
        format.counter = 0;
        format.write(window_.params);
        window_.params.Save();
        WriteLog(QStringLiteral("超声号"), QStringLiteral("初始化超声号"));
    } catch (const Error& e) {
        QMessageBox::critical(&window_.window, QStringLiteral("初始化超声号"), e.message());
    }
}

void RecordCommands::releaseStaleHold()
{
    if (!record() || !checkRight(window_.login.B_SysSetup))
        return;
    // Releasing is offered only when another user holds the examination, and the question defaults
    // to No.
    if (!record()->heldByOther()) {
        QMessageBox::information(&window_.window, QStringLiteral("解除病例锁定"), QStringLiteral("当前病例没有被其它用户锁定。"));
        return;
    }
    if (QMessageBox::question(&window_.window, QStringLiteral("解除病例锁定"),
            QStringLiteral("只有在打开此病例的工作站已经关闭或死机时才能解除锁定。\n确定要解除锁定并由本机打开吗?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        record()->releaseStaleHold();
}

void RecordCommands::showNumberRule()
{
    if (!checkRight(window_.login.B_SysSetup))
        return;
    NumberRuleDialog dialog(window_.params, &window_.window);
    dialog.exec();
}

void RecordCommands::openImageFolder()
{
    // Needs an open examination and the B_inAndOut right; a missing path or a path that is not a
    // folder does nothing.
    if (!record() || !record()->examination().isOpen() || !checkRight(window_.login.B_inAndOut))
        return;
    const QFileInfo folder(record()->examination().imageFolder);
    if (folder.isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

void RecordCommands::refresh()
{
    ExaminationRecord* record = room_.record();
    if (!record)
        return;
    const OpenExamination& examination = record->examination();
    // A different examination clears the saved time, so one examination's "已保存" never shows on
    // another.
    if (examination.id != shownExamination_) {
        shownExamination_ = examination.id;
        savedPane_->clear();
    }
    // Save is enabled only for an open examination that is not clean and not read-only.
    saveAction_->setEnabled(examination.isOpen() && !examination.clean && !examination.readOnly);
    window_.patient.setEntryReadOnly(examination.readOnly);
    window_.report.setEditable(!examination.readOnly);

    // room_.refresh supplies the holder and the targets used by the lock pane and pictures below.
    const ExaminationRoom::State& state = room_.refresh();
    if (!examination.isOpen()) {
        lockPane_->clear();
    } else if (state.holder) {
        lockPane_->setText(QStringLiteral("当前病例被其它用户: ") + *state.holder + QStringLiteral(" 打开，本机无修改权限!"));
        lockPane_->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        lockPane_->setText(QStringLiteral("当前病例被本机用户打开，允许修改!"));
        lockPane_->setStyleSheet(QStringLiteral("color: green;"));
    }
    // programDirectory ends in a separator, so "resource" is appended directly; for example,
    // "C:/prog/" gives "C:/prog/resource".
    const QString resource = window_.programDirectory + QStringLiteral("resource");
    // The red picture shows when the open examination is the target and the grey one otherwise; if
    // the lookup finds no file, the label is cleared.
    auto picture = [&resource](QLabel* label, const char* red, const char* grey, bool isTarget) {
        const QString file = findCaseInsensitive(resource, QString::fromUtf8(isTarget ? red : grey));
        label->setPixmap(file.isEmpty() ? QPixmap() : QPixmap(file));
    };
    picture(capturePicture_, "红采.bmp", "灰采.bmp", state.captureTarget && state.captureTarget->id == examination.id);
    picture(writePicture_, "红写.bmp", "灰写.bmp", state.writeTarget && state.writeTarget->id == examination.id);
    showCaptionAndCapturePane();
    emit refreshed();
}

void RecordCommands::showCaptionAndCapturePane()
{
    ExaminationRecord* record = room_.record();
    if (!record)
        return;
    window_.window.setWindowTitle(record->caption(window_.brandingCaption));
    // Takes the name from the fields on screen, so the pane follows typing before any save.
    captureTarget_->setText(room_.capturePaneText(view_->fields().name));
}

}  // namespace rezori
