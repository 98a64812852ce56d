/*
 * Builds and runs the objects that live for the whole process. The constructor prepares the
 * station folder, log, configuration, message socket, capture device, main window and tool
 * windows. run then opens the database, logs the user in and attaches the examination record
 * before entering the event loop. The destructor detaches and frees these objects in a set order,
 * so nothing is freed while another object still points at it.
 */
#include "app/Workstation.h"

#include "capture/CaptureDeviceLayer.h"
#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/ConnectionWatchdog.h"
#include "core/database/DataModule.h"
#include "core/log/DailyLog.h"
#include "core/message/StationSocketName.h"
#include "core/process/SiblingPrograms.h"
#include "core/shell/AuxiliaryPrograms.h"
#include "core/users/UserDirectory.h"
#include "record/ExaminationProcedures.h"
#include "record/ExaminationRecord.h"
#include "record/PatientChoices.h"
#include "registration/queue/QueueSeed.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/PatientPage.h"
#include "ui/record/RecordCommands.h"
#include "ui/registration/RegistrationCommands.h"
#include "ui/shell/MainForm.h"
#include "ui/shell/WaitForms.h"
#include "ui/users/FirstAdministratorForm.h"
#include "ui/users/LoginForm.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>

namespace rezori {

namespace {

// The daily log's folder as the Windows program named it; the path map
// decides where it is on this machine.
const QString kLogFolder = QStringLiteral("d:\\cslog");

// Also prints the station folder to stdout, flushing at once so the line shows even when output is
// buffered or piped.
StationSetup prepareStation(const QString& folder)
{
    StationSetup setup = ensureStationFolder(folder, stationDataSource());
    std::printf("%s %s\n", setup.created ? "新站点文件夹已创建:" : "站点文件夹:", qPrintable(setup.folder));
    std::fflush(stdout);
    return setup;
}

}  // namespace

Workstation::Workstation(const QString& stationFolder)
    : station_(prepareStation(stationFolder)), paths_(PathMap::loadForStation(station_.folder))
{
    installDailyLog(std::make_unique<DailyLog>(paths_.toLocal(kLogFolder)));
    QDir(station_.folder).mkpath(QStringLiteral("sql"));
    params_.LoadFromFile(QDir(station_.folder).filePath(QStringLiteral("config.xml")));

    // A socket name already in use means another workstation serves this station folder, so
    // start-up stops with an Error that main shows.
    if (!messages_.listen(socketNameForStation(station_.folder)))
        throw Error(ErrorCode::Socket, QStringLiteral("本站点的工作站已经在运行：%1").arg(station_.folder));
    KillSiblings();

    capture_ = std::make_unique<CaptureDeviceLayer>(params_, programDirectory(station_.folder));
    // Without a primary screen the main form is sized for a 1440×900 screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    // The main form keeps references to params_, paths_, session_, login_ and *capture_, so those
    // must outlive it.
    mainForm_ = std::make_unique<Tmainform>(ShellContext {programDirectory(station_.folder), params_, paths_, session_,
        login_, screen ? screen->size() : QSize(1440, 900), *capture_});
    capture_->startLive();
    QObject::connect(&messages_, &StationMessageServer::copyDataReceived, mainForm_.get(), &Tmainform::handleCopyData);
    QObject::connect(
        &messages_, &StationMessageServer::windowMessageReceived, mainForm_.get(), &Tmainform::handleWindowMessage);

    startAuxiliaryPrograms(params_, paths_, programDirectory(station_.folder));
    // Both tool windows are parented to the main form and must be freed before it.
    progressForm_ = std::make_unique<ProgressForm>(mainForm_.get());
    waitForm_ = std::make_unique<WaitForm>(mainForm_.get());
}

Workstation::~Workstation()
{
    // The watchdog goes first so that connectionLost cannot reach a main form that is being torn
    // down.
    watchdog_.reset();
    // Pointers to the record, users and procedures are cleared from the session and the record
    // commands before those objects are freed below.
    session_.attach(nullptr, nullptr, nullptr);
    if (mainForm_)
        mainForm_->recordCommands().attach(nullptr, nullptr);
    // record_ holds lambdas that reference the patient page and the data module, so it is freed
    // before mainForm_ and dataModule_.
    record_.reset();
    waitForm_.reset();
    progressForm_.reset();
    mainForm_.reset();
    // The capture layer is freed after the main form, which holds a reference to it.
    capture_.reset();
    users_.reset();
    procedures_.reset();
    // The data module is freed last of the database objects, after the users and procedures that
    // were built on its connection.
    dataModule_.reset();
    WriteLog(QStringLiteral("MainFrom"), QStringLiteral("程序结束"));
}

bool Workstation::openDataModule()
{
    try {
        dataModule_ = std::make_unique<Tdm>(params_, paths_, programDirectory(station_.folder));
    } catch (const Error& e) {
        // A connection failure is logged and shown, and sibling programs are stopped. run then
        // returns exit status 1.
        WriteLog(QStringLiteral("数据连接"), e.message());
        QMessageBox::critical(mainForm_.get(), QApplication::applicationName(), QStringLiteral("数据连接失败!"));
        KillSiblings();
        return false;
    }
    // A new embedded database gets the queues, priorities and rooms that let
    // this station use the waiting queue at once.
    if (dataModule_->createdDatabase()) {
        try {
            // A seeding failure is only logged: the station still opens with empty queue tables.
            seedEmptyQueueTables(dataModule_->mainconnect(), readString(params_, keys::WorkRoomName));
        } catch (const Error& e) {
            WriteLog(QStringLiteral("排队队列"), e.message());
        }
    }
    users_ = std::make_unique<UserDirectory>(dataModule_->mainconnect());
    procedures_ = examinationProcedures(dataModule_->mainconnect());
    session_.attach(procedures_.get(), users_.get(), nullptr);
    mainForm_->attachUsers(users_.get());
    // Template and schema problems are warnings only, and start-up continues.
    if (!dataModule_->templateProblem().isEmpty())
        QMessageBox::warning(mainForm_.get(), QApplication::applicationName(), dataModule_->templateProblem());
    if (!dataModule_->schemaReport().complete()) {
        QMessageBox::warning(mainForm_.get(), QApplication::applicationName(),
            QStringLiteral(
                "数据库结构不完整（缺少的表和列已记录在日志中），请管理员运行 rezori-admin init-db 升级数据库。"));
    }
    // The watchdog starts only once the connection and everything that uses it exist.
    watchdog_ = std::make_unique<ConnectionWatchdog>(WatchdogSettings::read(params_));
    QObject::connect(
        watchdog_.get(), &ConnectionWatchdog::connectionLost, mainForm_.get(), &Tmainform::endAfterConnectionLost);
    watchdog_->start();
    return true;
}

bool Workstation::logIn()
{
    // An empty user directory first asks for an administrator. Cancelling that stops the sibling
    // programs and ends the program with status 0.
    if (!users_->hasUsers()) {
        FirstAdministratorForm first(*users_);
        if (first.exec() != QDialog::Accepted) {
            KillSiblings();
            return false;
        }
    }
    Tlogoform login(*users_, programDirectory(station_.folder));
    // A cancelled login returns false, and run then exits with status 0.
    if (login.exec() != QDialog::Accepted)
        return false;
    // session_ holds a reference to login_, so it sees this assignment.
    login_ = login.login();
    return true;
}

void Workstation::openRecord()
{
    Tdm& dm = *dataModule_;
    const QString programFolder = programDirectory(station_.folder);
    patientChoices_ = std::make_unique<PatientChoices>(dm.mainconnect(), dm.modconnect());
    const EntryListSources sources {programFolder, dm.namedParameters().ReadNamedParam(QStringLiteral("病人来源")),
        dm.namedParameters().ReadNamedParam(QStringLiteral("阴阳性默认值")),
        readString(params_, keys::DefaultDeviceModel)};
    // Failing to load the choice lists is only logged: the record still opens, and the patient
    // page has whatever choices it loaded.
    try {
        mainForm_->patientPage().loadChoices(patientChoices_.get(), sources);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("病人资料"), e.message());
    }
    PatientPage& page = mainForm_->patientPage();
    record_ = std::make_unique<ExaminationRecord>(
        RecordEnvironment {dm.mainconnect(), dm.modconnect(), params_, paths_, dm.savePath(), login_, *procedures_,
            programFolder, readString(params_, keys::WorkRoomName), [&page] { return page.defaults(); },
            [&dm] { return dm.CheckConnection(); }},
        mainForm_->recordCommands().view());
    // The record is attached to the session and the commands only after it exists, so earlier exit
    // steps see no open examination.
    session_.attach(procedures_.get(), users_.get(), record_.get());
    mainForm_->recordCommands().attach(record_.get(), users_.get());
    mainForm_->registrationCommands().attachDatabase();
    mainForm_->attachTemplates(dm.modconnect());
    mainForm_->printCommands().setWarnEmptyParts(dm.siteParameters().warnPrintWithoutParts);
    mainForm_->printCommands().settleJournal();
}

int Workstation::run()
{
    // Database failure returns 1, a cancelled login returns 0, and otherwise the status of the Qt
    // event loop is returned.
    if (!openDataModule())
        return 1;
    if (!logIn())
        return 0;
    openRecord();
    mainForm_->showAfterLogin();
    return QApplication::exec();
}

}  // namespace rezori
