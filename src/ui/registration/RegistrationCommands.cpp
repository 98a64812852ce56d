/*
 * Wires the registration features into the main window and routes their results into the open
 * examination record. The constructor adds the "当日列表" tab, three menu commands and two label
 * clicks. The menu and label commands return at once while no examination record exists. Their
 * dialogs are made on first use, parented to the main window, and reused afterwards. Dialog
 * callbacks change the record through RecordCommands and refresh it, then search the today's list
 * or bring it forward. attachDatabase must run once the record exists, so the today's list gets
 * its data source.
 */
#include "ui/registration/RegistrationCommands.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "record/ExaminationRecord.h"
#include "registration/QuickListCopy.h"
#include "registration/TodayList.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/PatientPage.h"
#include "ui/record/RecordCommands.h"
#include "ui/registration/NewExaminationWindow.h"
#include "ui/registration/PatientInputWindow.h"
#include "ui/registration/QuickListWindow.h"
#include "ui/registration/RegistrationListWindow.h"
#include "ui/registration/TodayListPage.h"
#include "workflow/registration/RegistrationTakeOver.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace rezori {

namespace {

// Runs a handler on a mouse event of a label.
class LabelClick : public QObject {
public:
    // Parenting the filter to the label deletes it with the label, so the filters created with new
    // in the constructor need no other owner.
    LabelClick(QLabel* label, QEvent::Type type, std::function<void()> handler)
        : QObject(label), type_(type), handler_(std::move(handler))
    {
        label->installEventFilter(this);
    }

protected:
    // Returning false lets the label handle the event as usual; the handler only watches.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            handler_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

QAction* addCommand(QMenu& menu, const QString& text, const char* objectName)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

}  // namespace

RegistrationCommands::RegistrationCommands(Window window) : QObject(&window.window), window_(std::move(window))
{
    todayPage_ = new TodayListPage(TodayListIcons::load(window_.programDirectory), &window_.reportPages);
    window_.reportPages.addTab(todayPage_, QStringLiteral("当日列表"));
    // Nothing opens without a record, and the display refreshes only when openForWork succeeds.
    connect(todayPage_, &TodayListPage::openRequested, this, [this](int id) {
        if (ExaminationRecord* record = window_.record.record()) {
            if (record->openForWork(id))
                window_.record.refresh();
        }
    });
    // The page loads its data only when its tab becomes current.
    connect(&window_.reportPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (window_.reportPages.widget(index) == todayPage_)
            todayPage_->open();
    });
    // Every examination created through RecordCommands searches the today's list again and brings
    // its tab forward.
    connect(&window_.record, &RecordCommands::examinationCreated, this, &RegistrationCommands::showTodayList);

    window_.operateMenu.addSeparator();
    connect(addCommand(window_.operateMenu, QStringLiteral("登记列表"), "N_DengJiList"), &QAction::triggered, this,
        &RegistrationCommands::showRegistrationList);
    connect(addCommand(window_.operateMenu, QStringLiteral("新病例-窗口"), "N_NewPatientWindow"), &QAction::triggered,
        this, &RegistrationCommands::showNewExaminationWindow);
    connect(addCommand(window_.operateMenu, QStringLiteral("输入病人基本信息"), "N_InputPatient"), &QAction::triggered,
        this, &RegistrationCommands::showPatientInput);

    // Only a label whose buddy is the patient page's name field opens the quick list, on release
    // of the mouse button.
    for (QLabel* label : window_.patient.findChildren<QLabel*>()) {
        if (label->buddy() == window_.patient.nameField()) {
            label->setToolTip(QStringLiteral("单击打开快速列表"));
            label->setCursor(Qt::PointingHandCursor);
            new LabelClick(label, QEvent::MouseButtonRelease, [this] { showQuickList(); });
        }
    }
    // The count label is found by object name; without it there is no double-click command.
    if (auto* count = window_.window.findChild<QLabel*>(QStringLiteral("Lbl_ImageCount"))) {
        count->setToolTip(QStringLiteral("图像数量: 双击设置当日列表姓名列"));
        new LabelClick(count, QEvent::MouseButtonDblClick, [this] { askNameColumn(); });
    }
}

RegistrationCommands::~RegistrationCommands() = default;

bool RegistrationCommands::databaseReady() const
{
    return window_.record.record() != nullptr;
}

void RegistrationCommands::attachDatabase()
{
    // Without a record there is no connection to hand over; the page takes ownership of the new
    // list.
    if (!databaseReady())
        return;
    todayPage_->attach(
        std::make_unique<TodayList>(window_.record.record()->environment().main, window_.params, window_.room));
}

RegistrationListWindow& RegistrationCommands::registrationListWindow()
{
    // The window is made on first use and kept. The QPointer turns null if the window is
    // destroyed, and the window is then made again. Callers must check databaseReady first,
    // because the record is dereferenced here.
    if (!registrationList_) {
        const RecordEnvironment& environment = window_.record.record()->environment();
        registrationList_ = new RegistrationListWindow(
            environment.main, environment.paths,
            [this](const QSqlRecord& registration) { return takeOver(registration); }, &window_.window);
    }
    return *registrationList_;
}

void RegistrationCommands::showRegistrationList()
{
    if (!databaseReady())
        return;
    registrationListWindow().exec();
}

void RegistrationCommands::callingSystemMessage(const QString& registrationId)
{
    // The message is logged, cut to 50 characters, even while the database is not ready.
    WriteLog(QStringLiteral("叫号系统"), QStringLiteral("登记号: ") + registrationId.left(50));
    if (!databaseReady())
        return;
    // Surrounding white space is removed before the id reaches the list's id field and search.
    registrationListWindow().showRegistration(registrationId.trimmed());
}

bool RegistrationCommands::takeOver(const QSqlRecord& registration)
{
    ExaminationRecord* record = window_.record.record();
    RegistrationTakeOver takeOver(*record, window_.record.view(), record->environment().paths);
    const TakeOverResult result = takeOver.takeOver(registration);
    // The record display is refreshed whatever the outcome.
    window_.record.refresh();
    switch (result.outcome) {
    // False keeps the registration list open so another row can be chosen. The other outcomes
    // return true and close it, even after a warning.
    case TakeOverResult::Outcome::NotCreated:
        return false;
    case TakeOverResult::Outcome::NotSaved:
        QMessageBox::warning(registrationList_, QStringLiteral("登记列表"),
            QStringLiteral("新病例没有保存，登记状态没有改变。请处理提示的问题后重新保存。"));
        return true;
    case TakeOverResult::Outcome::Failed:
        QMessageBox::warning(registrationList_, QStringLiteral("登记列表"),
            QStringLiteral("更改登记状态失败，请检查数据库连接。\n") + result.message);
        return true;
    case TakeOverResult::Outcome::Done:
        break;
    }
    // No request-form path tells the user that none exists, and an empty path opens nothing. Any
    // other path is opened with the system's handler for that file.
    if (!result.requestForm)
        QMessageBox::information(registrationList_, QStringLiteral("登记列表"), QStringLiteral("申请单不存在!"));
    else if (!result.requestForm->isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(*result.requestForm));
    showTodayList();
    return true;
}

void RegistrationCommands::showNewExaminationWindow()
{
    if (!databaseReady())
        return;
    if (!newExamination_) {
        newExamination_ = new NewExaminationWindow(
            window_.params,
            [this](NewExaminationMode mode, const TypedPatient& patient) {
                ExaminationRecord* record = window_.record.record();
                // A false result keeps the window open and leaves the today's list unsearched.
                const bool created = createNewExamination(*record, window_.record.view(), mode, patient);
                window_.record.refresh();
                if (!created)
                    return false;
                todayPage_->search();
                // Modes that lead to the today's list show that tab; the others show the first
                // page of both tab widgets.
                if (pageAfter(mode) == PageAfterNew::TodayList) {
                    window_.reportPages.setCurrentWidget(todayPage_);
                } else {
                    window_.capturePages.setCurrentIndex(0);
                    window_.reportPages.setCurrentIndex(0);
                }
                return true;
            },
            &window_.window);
    }
    newExamination_->exec();
}

bool RegistrationCommands::copyQuickListRow(const QSqlRecord& row, bool newFirst)
{
    ExaminationRecord* record = window_.record.record();
    // With newFirst, a new examination is created before the copy, so the copied data goes into
    // it. If that creation fails, nothing is copied and the quick list stays open.
    if (newFirst && !record->createExamination(ExaminationRecord::NewExamination::CaptureAndWrite))
        return false;
    // The fields are read from the view, changed, and shown again, then the record is marked
    // changed and refreshed.
    PatientFields fields = window_.record.view().fields();
    rezori::copyQuickListRow(row, fields);
    window_.record.view().showFields(fields);
    record->markChanged();
    window_.record.refresh();
    return true;
}

void RegistrationCommands::showQuickList()
{
    if (!databaseReady())
        return;
    if (!quickList_) {
        quickList_ = new QuickListWindow(
            window_.record.record()->environment().main, window_.params, window_.room,
            [this](const QSqlRecord& row, bool newFirst) { return copyQuickListRow(row, newFirst); }, &window_.window);
    }
    quickList_->exec();
}

void RegistrationCommands::showPatientInput()
{
    if (!databaseReady())
        return;
    if (!patientInput_) {
        patientInput_ = new PatientInputWindow(
            [this](const PatientInput& input) {
                // Same read, change and show order as the quick-list copy, but no new examination
                // is made.
                PatientFields fields = window_.record.view().fields();
                applyPatientInput(input, fields);
                window_.record.view().showFields(fields);
                window_.record.record()->markChanged();
                window_.record.refresh();
            },
            &window_.window);
    }
    patientInput_->exec();
}

void RegistrationCommands::showTodayList()
{
    todayPage_->search();
    window_.reportPages.setCurrentWidget(todayPage_);
}

void RegistrationCommands::askNameColumn()
{
    if (!databaseReady())
        return;
    bool ok = false;
    // Cancelling the input dialog leaves the setting unchanged.
    const QString typed = QInputDialog::getText(&window_.window, QStringLiteral("当日列表"),
        QStringLiteral("请输入姓名列所在列顺序（从0开始为第一列，只能输入数字      ）"), QLineEdit::Normal, QString(),
        &ok);
    if (!ok)
        return;
    const TodayList list(window_.record.record()->environment().main, window_.params, window_.room);
    try {
        // False means the typed text was refused, which the message describes as anything other
        // than an integer of 0 or more. Database failures arrive as Error.
        if (!list.storeNameColumnIndex(typed)) {
            QMessageBox::warning(
                &window_.window, QStringLiteral("当日列表"), QStringLiteral("只能输入 0 或更大的整数！"));
            return;
        }
    } catch (const Error& e) {
        WriteLog(QStringLiteral("当日列表"), e.message());
        QMessageBox::warning(&window_.window, QStringLiteral("当日列表"), QStringLiteral("保存失败。\n") + e.message());
        return;
    }
    QMessageBox::information(&window_.window, QStringLiteral("当日列表"), QStringLiteral("设置成功!"));
    // The list is searched again after the setting is stored.
    todayPage_->search();
}

}  // namespace rezori
