/*
 * Connects the main window's "工作列表" toolbar button to a queue window. The window is built lazily
 * on the first check, together with the work list, the call announcement and the patient calling
 * that depend on it. Requests from the queue window are routed to methods that act on the main
 * window's current examination record: arrival or a new record from an entry, loading an entry's
 * patient fields, and background capture into an entry's image folder or opening that folder. The
 * button's checked state follows the queue window's visibility.
 */
#include "ui/registration/queue/QueueCommands.h"

#include "ui/output/PrintCommands.h"
#include "ui/output/ReportWindow.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/RecordCommands.h"
#include "ui/registration/RegistrationCommands.h"
#include "ui/registration/TodayListPage.h"
#include "ui/registration/queue/QueueWindow.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/queue/EntryImageFolder.h"
#include "workflow/queue/PatientCalling.h"
#include "workflow/queue/QueueWorkList.h"

#include "registration/RegistrationKeys.h"
#include "registration/calling/CallingSystemLink.h"
#include "registration/calling/RoomScreenLink.h"
#include "registration/queue/EntryPatientFields.h"
#include "registration/queue/QueueEntryTable.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/config/SystemParams.h"
#include "core/database/SavePath.h"
#include "record/ExaminationRecord.h"
#include "record/ImageSubPath.h"

#include <QDesktopServices>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("工作列表");

// Calls go out through the main window's two links.
class LinkAnnouncement : public CallAnnouncement {
public:
    LinkAnnouncement(CallingSystemLink& callingSystem, RoomScreenLink& roomScreen)
        : callingSystem_(callingSystem), roomScreen_(roomScreen)
    {
    }

    // Counts a call as delivered when the calling system link reports it sent or pending; any
    // other outcome returns false.
    bool toCallingSystem(const QString& text) override
    {
        const SendOutcome outcome = callingSystem_.send(text);
        return outcome == SendOutcome::Sent || outcome == SendOutcome::Pending;
    }
    // The room screen's result is not checked.
    void toRoomScreen(const QString& text) override { roomScreen_.send(text); }

private:
    CallingSystemLink& callingSystem_;
    RoomScreenLink& roomScreen_;
};

}  // namespace

// Parented to the main window, so this object is deleted together with it.
QueueCommands::QueueCommands(Window window) : QObject(&window.window), window_(std::move(window))
{
    button_ = window_.toolbar.addAction(kTitle);
    button_->setObjectName(QStringLiteral("TB_WorkList"));
    button_->setCheckable(true);
    connect(button_, &QAction::triggered, this, &QueueCommands::workListButton);
}

QueueCommands::~QueueCommands() = default;

void QueueCommands::workListButton(bool checked)
{
    // With this setting on, the button only opens the registration list and never stays checked.
    if (readBool(window_.params, keys::QueueButtonOpensRegistrations)) {
        button_->setChecked(false);
        window_.registration.showRegistrationList();
        return;
    }
    if (!checked) {
        if (queueWindow_)
            queueWindow_->close();
        return;
    }
    // If the window cannot be built, the button is unchecked again so it does not show a queue
    // window as open when there is none.
    if (!createQueueWindow()) {
        button_->setChecked(false);
        return;
    }
    queueWindow_->open();
}

bool QueueCommands::createQueueWindow()
{
    // `queueWindow_` is a `QPointer`, so it becomes null if the window is destroyed, and the next
    // check builds a new one.
    if (queueWindow_)
        return true;
    ExaminationRecord* record = window_.record.record();
    // Without a current examination record nothing is built, and the caller unchecks the button.
    if (!record)
        return false;
    const RecordEnvironment& environment = record->environment();
    try {
        // If the work list cannot be built, the function returns before any other part is created,
        // and nothing is kept.
        lists_ = std::make_unique<QueueWorkList>(environment.main, window_.params, window_.room);
    } catch (const Error& e) {
        QMessageBox::warning(&window_.window, kTitle, QStringLiteral("排队队列不可用: ") + e.message());
        return false;
    }
    // Built in this order because `PatientCalling` takes references to the work list and the
    // announcement, which must outlive it.
    announcement_ = std::make_unique<LinkAnnouncement>(window_.links.callingSystem, window_.links.roomScreen);
    calling_ = std::make_unique<PatientCalling>(*lists_, *announcement_, window_.params);
    QueueWindow::Station station {
        *lists_, *calling_, environment.main, window_.params, [this] { return window_.links.callingSystem.connected(); }};
    queueWindow_ = new QueueWindow(std::move(station), &window_.window);
    // Keeps the toolbar button checked exactly while the queue window is visible.
    connect(queueWindow_, &QueueWindow::visibilityChanged, button_, &QAction::setChecked);
    connect(queueWindow_, &QueueWindow::arrivalRequested, this,
        [this](int id, ArrivalKind kind) { makeExamination(id, kind, true); });
    connect(queueWindow_, &QueueWindow::newRecordRequested, this,
        [this](int id, ArrivalKind kind) { makeExamination(id, kind, false); });
    connect(queueWindow_, &QueueWindow::loadRequested, this, &QueueCommands::loadIntoExamination);
    connect(queueWindow_, &QueueWindow::backgroundCaptureRequested, this, &QueueCommands::backgroundCapture);
    connect(queueWindow_, &QueueWindow::imageFolderRequested, this, &QueueCommands::openImageFolder);
    connect(queueWindow_, &QueueWindow::connectRequested, &window_.links.callingSystem, &CallingSystemLink::connectNow);
    connect(queueWindow_, &QueueWindow::useUdpChanged, &window_.links.callingSystem, &CallingSystemLink::setUseUdp);
    return true;
}

void QueueCommands::makeExamination(int entryId, ArrivalKind kind, bool arrival)
{
    ReportWindow* printWindow = window_.print.reportWindow();
    // Arrivals are refused while the print window is visible.
    if (printWindow && printWindow->isVisible()) {
        QMessageBox::critical(queueWindow_, QStringLiteral("提示"),
            QStringLiteral("请在打印窗口完成打印任务，并关半后，再点呼叫到达操作!"));
        return;
    }
    ExaminationRecord* record = window_.record.record();
    if (!record)
        return;
    CallArrival calls(*record, lists_->room().roomid);
    const CallArrival::Result result = arrival ? calls.arrive(entryId, kind) : calls.createAnother(entryId, kind);
    // The record view is refreshed even when no examination was made, since the call may still
    // have changed the record.
    window_.record.refresh();
    if (!result.examinationId) {
        if (!result.message.isEmpty())
            QMessageBox::information(queueWindow_, kTitle, result.message);
        return;
    }
    // Capture keeps the current tabs and re-searches and shows the today list. CaptureAndReport
    // moves both tab sets to their first page without searching. Any other kind does both.
    if (kind != ArrivalKind::Capture) {
        window_.capturePages.setCurrentIndex(0);
        window_.reportPages.setCurrentIndex(0);
    }
    if (kind != ArrivalKind::CaptureAndReport)
        window_.registration.todayList().search();
    if (kind == ArrivalKind::Capture)
        window_.registration.showTodayList();
}

void QueueCommands::loadIntoExamination(int entryId)
{
    ExaminationRecord* record = window_.record.record();
    if (!record)
        return;
    // The entry is read from the database again, so an entry removed since it was listed asks the
    // user to choose again.
    const std::optional<QSqlRecord> entry = QueueEntryTable(record->environment().main).row(entryId);
    if (!entry) {
        QMessageBox::information(queueWindow_, kTitle, QStringLiteral("请重新选择记录!"));
        return;
    }
    MainRecordView& view = window_.record.view();
    view.showFields(patientFieldsFromEntry(*entry, view.fields()));
    // Marked as changed so the filled-in patient fields count as an unsaved edit.
    record->markChanged();
    record->adoptImageSubPath(entry->value(QStringLiteral("subImagePath")).toString().trimmed());
    window_.record.refresh();
    queueWindow_->close();
}

// Returns the entry's image sub-path only when it can be derived and a local image root is set;
// otherwise it shows a warning and returns nothing.
std::optional<QString> QueueCommands::entryFolder(int entryId)
{
    ExaminationRecord* record = window_.record.record();
    if (!record)
        return std::nullopt;
    const RecordEnvironment& environment = record->environment();
    std::optional<QString> subPath;
    try {
        subPath = entryImageSubPath(environment.main, environment.paths, environment.savePath,
            readString(window_.params, keys::NumberPrefix), entryId);
    } catch (const Error& e) {
        QMessageBox::warning(queueWindow_, kTitle, e.message());
        return std::nullopt;
    }
    if (!subPath || environment.savePath.localImageRoot.isEmpty()) {
        QMessageBox::warning(queueWindow_, kTitle, QStringLiteral("图像路径出错"));
        return std::nullopt;
    }
    return subPath;
}

void QueueCommands::backgroundCapture(int entryId)
{
    const std::optional<QString> subPath = entryFolder(entryId);
    if (!subPath)
        return;
    const std::optional<QSqlRecord> entry = lists_->entry(entryId);
    // A missing entry gives an empty patient name, but capture still goes to the derived folder.
    window_.background.captureInto(entry ? entry->value(QStringLiteral("病人姓名")).toString().trimmed() : QString(), *subPath);
}

void QueueCommands::openImageFolder(int entryId)
{
    const std::optional<QString> subPath = entryFolder(entryId);
    if (!subPath)
        return;
    // The record is not null here, because `entryFolder` returns a value only after finding it.
    const RecordEnvironment& environment = window_.record.record()->environment();
    const QString folder
        = examinationFolder(environment.paths, environment.savePath.serverImageRoot, *subPath);
    // The folder is built under the server image root and created when absent; an empty path or a
    // failed creation is shown as a path error.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        QMessageBox::warning(queueWindow_, kTitle, QStringLiteral("图像路径出错"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace rezori
