/*
 * Main window of the workstation. The constructor reads its settings and builds the menus,
 * toolbar, central pages and status bar. It then creates the command objects that carry most of
 * the behaviour, handing them references to those widgets. The window itself keeps the glue:
 * following the open examination to load HIS items, hot keys, timers, lazily opened settings, log
 * and measurement windows, and guarding exit, close and session end against an unsaved examination
 * through ExitSequence and the workstation session. Outside programs reach it through
 * handleCopyData and handleWindowMessage.
 */
#include "ui/shell/MainForm.h"

#include "capture/CaptureDeviceLayer.h"
#include "capture/PanelLayout.h"
#include "capture/VideoKeys.h"
#include "capture/still/StillCapture.h"
#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/log/DailyLog.h"
#include "core/message/MessageRecord.h"
#include "core/message/OutsideMessage.h"
#include "core/process/SiblingPrograms.h"
#include "core/shell/StorageShare.h"
#include "core/shell/WorkstationSession.h"
#include "core/station/PathMap.h"
#include "core/users/InputMethods.h"
#include "core/users/UserDirectory.h"
#include "record/ExaminationRecord.h"
#include "report/editor/ReportEditorKeys.h"
#include "report/parts/HisItemSync.h"
#include "report/parts/PartKeys.h"
#include "ui/capture/CaptureCommands.h"
#include "ui/capture/ReportSlotArea.h"
#include "ui/capture/VideoArea.h"
#include "ui/capture/VideoCommands.h"
#include "ui/capture/strip/StripPage.h"
#include "ui/output/PrintCommands.h"
#include "ui/record/PatientPage.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/RecordCommands.h"
#include "ui/registration/CallingCommands.h"
#include "ui/registration/RegistrationCommands.h"
#include "ui/registration/queue/QueueCommands.h"
#include "ui/archive/CaseSearchCommands.h"
#include "ui/report/AdvicePanel.h"
#include "ui/report/PhraseLibraryPanel.h"
#include "ui/report/ReportPage.h"
#include "ui/report/measurement/GridMaintenanceWindow.h"
#include "ui/report/measurement/MeasurementItemsPanel.h"
#include "ui/report/measurement/MeasurementPage.h"
#include "ui/report/measurement/MeasurementTableWindow.h"
#include "ui/report/parts/HisItemList.h"
#include "ui/report/parts/PartsWindow.h"
#include "ui/report/templates/EditorTemplateTarget.h"
#include "ui/report/templates/TemplateTreePanel.h"
#include "ui/report/templates/TemplateWindow.h"
#include "ui/settings/Tsyssetform.h"
#include "ui/shell/GlobalHotKeys.h"
#include "ui/shell/LogViewer.h"
#include "ui/users/AdminPasswordForm.h"
#include "ui/users/ChangeUserForm.h"
#include "ui/users/InputMethodForm.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/parts/PartsBinding.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <malloc.h>

namespace rezori {

namespace {

// Intervals in milliseconds. The room pane refreshes every 3 s. The resize layout and the first
// new examination wait 1 s and 3 s after showAfterLogin. Memory is trimmed every 5 minutes.
constexpr int kWorkRoomInterval = 3000;
constexpr int kResizeDelay = 1000;
constexpr int kFirstCreateNewDelay = 3000;
constexpr int kFreeMemoryInterval = 300000;

// Every hot key: its identifier and the key holding its virtual-key code.
struct HotKeySpec {
    HotKey id;
    // The key is a reference to a configuration key, and its value is read at each registration,
    // so a changed setting takes effect when the keys are registered again.
    const ConfigKey& key;
};

// Read both in registerHotKeys and by the settings form's registerHotKey effect; each pass
// registers every entry.
const HotKeySpec kHotKeys[] = {
    {HotKey::Capture, keys::CaptureHotKey},
    {HotKey::Scan, keys::ScanHotKey},
    {HotKey::DocumentCamera, keys::DocumentCameraHotKey},
    {HotKey::QuickBackgroundCapture, keys::QuickBackgroundHotKey},
};

QAction* addMenuAction(QMenu* menu, const QString& text, const char* objectName)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

}  // namespace

// CustomizeWindowHint with these hints leaves out WindowCloseButtonHint, so no close button is
// asked for; exit goes through exitCommand or closeEvent.
Tmainform::Tmainform(ShellContext context, QWidget* parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint),
      context_(std::move(context))
{
    setObjectName(QStringLiteral("mainform"));
    TSystemParams& params = context_.params;

    WriteLog(QStringLiteral("MainFrom"), QStringLiteral("超声工作站启动！"));

    roomName_ = readString(params, keys::WorkRoomName);
    splitterPosition_ = readInteger(params, keys::MainSplitter);

    branding_ = Branding::load(context_.programDirectory);
    QApplication::setApplicationName(branding_.appName);
    setWindowTitle(branding_.mainFormCaption);

    // Kept for layoutVideoArea, which sizes the video area by its layout class.
    screenLayout_ = chooseScreenLayout(params, context_.screenSize);
    WriteLog(QStringLiteral("分辨率"), screenLayout_.logText());

    // The command objects below dereference fileMenu_, toolbar_, patientPage_, stripAndSlots_ and
    // the other widgets, so these four builders must run first.
    buildMenus();
    buildToolbar();
    buildCentralArea();
    buildStatusBar();
    // Created first because the video, capture, registration, print and queue commands take it as
    // a parameter.
    recordCommands_ = new RecordCommands({*this, *patientPage_, *reportPage_, *stripAndSlots_, *toolbar_, *fileMenu_, *operateMenu_,
        *settingsMenu_, *statusBar(), params, context_.login, branding_.mainFormCaption, context_.programDirectory});
    // The measurement page asks for the image folder each time it needs it, and gets an empty
    // string while no record is open.
    recordCommands_->view().setMeasurementPage(measurementPage_, [this] {
        const ExaminationRecord* record = recordCommands_->record();
        return record ? record->examination().imageFolder : QString();
    });
    videoCommands_ = new VideoCommands(context_.capture,
        {*this, videoArea_->videoPanel(), *operateMenu_, *settingsMenu_, *debugMenu_, *statusBar(), context_.login});
    captureCommands_ = new CaptureCommands({*this, *toolbar_, *operateMenu_, *debugMenu_, *statusBar(), *capturePages_, *stripPage_, *recordCommands_,
                                               params, context_.programDirectory},
        *stripAndSlots_, [&layer = context_.capture] { return layer.grabFrame(); }, context_.captureTriggers());
    // HIS item bindings are written before each save of the record.
    recordCommands_->setBeforeSave([this] { storeItemBindings(); });
    connect(recordCommands_, &RecordCommands::refreshed, this, &Tmainform::followExamination);
    // Opens the parts window for a new examination only when UsePartWindow is set.
    connect(recordCommands_, &RecordCommands::examinationCreated, this, [this] {
        if (readBool(context_.params, keys::UsePartWindow))
            showPartsWindow();
    });
    registrationCommands_ = new RegistrationCommands({*this, *capturePages_, *reportPages_, *toolbar_, *operateMenu_,
        *patientPage_, *recordCommands_, params, context_.login, context_.programDirectory, roomName_});
    callingCommands_ = new CallingCommands({*this, *debugMenu_, *screenStatusPane_, params});
    printCommands_ = new PrintCommands({*this, *toolbar_, *fileMenu_, *statusBar(), *patientPage_, *recordCommands_,
        params, context_.login, context_.programDirectory, context_.reportPrinter});
    // Zeroing itemsExamination_ makes followExamination reopen the HIS item list and reload its
    // items before printing.
    printCommands_->setBeforePrint([this] {
        itemsExamination_ = 0;
        followExamination();
    });
    queueCommands_ = new QueueCommands({*this, *toolbar_, *capturePages_, *reportPages_, *recordCommands_,
        *registrationCommands_, *printCommands_, captureCommands_->background(), callingCommands_->links(), params,
        roomName_});
    caseSearchCommands_ = new CaseSearchCommands(
        {*this, *toolbar_, *operateMenu_, *recordCommands_, *registrationCommands_, params});
    // Only Capture and QuickBackgroundCapture are acted on in this lambda; Scan and DocumentCamera
    // are not handled here.
    connect(this, &Tmainform::hotKeyPressed, this, [this](HotKey key) {
        if (key == HotKey::Capture)
            captureCommands_->stillCapture().request(CaptureTrigger::HotKey);
        else if (key == HotKey::QuickBackgroundCapture)
            captureCommands_->background().quickStart();
    });
    // The video area is laid out again whenever the capture panel size changes, and once now with
    // the current size.
    connect(&context_.capture, &CaptureDeviceLayer::panelSizeChanged, this, &Tmainform::layoutVideoArea);
    layoutVideoArea(context_.capture.handedPanelSize());
    move(0, 0);
    applyToolbarChoices();
    // Registered after the command objects exist, because a hot key may fire as soon as it is
    // grabbed.
    registerHotKeys();

    checkStorageShare(params, context_.paths);
    startShellTimers();
    // On session end, commitDataRequested may cancel the shutdown.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Tmainform::commitDataRequested);
}

CallingLinks Tmainform::callingLinks()
{
    return callingCommands_->links();
}

Tmainform::~Tmainform()
{
    WriteLog(QStringLiteral("MainFrom"), QStringLiteral("主窗口关闭"));
}

void Tmainform::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
    fileMenu_ = file;
    file->setObjectName(QStringLiteral("MenuFile"));
    connect(addMenuAction(file, QStringLiteral("切换用户"), "N_ChangeUser"), &QAction::triggered, this,
        &Tmainform::switchUser);
    connect(addMenuAction(file, QStringLiteral("获取管理权限"), "N_GetManagerRight"), &QAction::triggered, this,
        &Tmainform::obtainAdministratorRight);
    file->addSeparator();
    QAction* exit = addMenuAction(file, QStringLiteral("退出"), "N_Exit");
    connect(exit, &QAction::triggered, this, &Tmainform::exitCommand);

    operateMenu_ = menuBar()->addMenu(QStringLiteral("操作 "));
    operateMenu_->setObjectName(QStringLiteral("MenuOperate"));
    connect(addMenuAction(operateMenu_, QStringLiteral("测量表格"), "N_CeLiangTable"), &QAction::triggered, this,
        &Tmainform::showMeasurementTables);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("设置 "));
    settings->setObjectName(QStringLiteral("MenuSettings"));
    settingsMenu_ = settings;
    connect(addMenuAction(settings, QStringLiteral("系统设置"), "N_SysSetup"), &QAction::triggered, this,
        [this] { showSystemSettings(); });
    connect(addMenuAction(settings, QStringLiteral("用户管理"), "N_UserManagement"), &QAction::triggered, this,
        &Tmainform::showUserManagement);
    connect(addMenuAction(settings, QStringLiteral("输入法设置"), "N_InputMethod"), &QAction::triggered, this,
        &Tmainform::showInputMethods);
    connect(addMenuAction(settings, QStringLiteral("编辑智能词库"), "N_EditSmartPhrases"), &QAction::triggered, this,
        [this] { reportPage_->openSmartPhraseEditor(); });
    connect(addMenuAction(settings, QStringLiteral("同步InterFace_itemFee表中的项目到RidizuZozoda脏器列表1中去"),
                "N_CopyHisItemsIntoOrgans"),
        &QAction::triggered, this, &Tmainform::copyHisItemsIntoOrgans);
    // Built on the stack and run modally each time, so it always reads the current parameters and
    // folder.
    connect(addMenuAction(settings, QStringLiteral("测量表格维护"), "N_GridMaintenance"), &QAction::triggered, this, [this] {
        GridMaintenanceWindow window(context_.params, measurementPage_->folder(), this);
        window.exec();
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助 "));
    help->setObjectName(QStringLiteral("MenuHelp"));
    showDebugMenuAction_ = addMenuAction(help, QStringLiteral("显示调试菜单"), "N_ShowDebugMenu");
    // Needs the B_SysSetup right; each use toggles the debug menu's visibility.
    connect(showDebugMenuAction_, &QAction::triggered, this, [this] {
        if (checkRight(context_.login.B_SysSetup))
            setDebugMenuVisible(!debugMenu_->menuAction()->isVisible());
    });
    QAction* about = addMenuAction(help, branding_.aboutMenuText(), "N_About");
    connect(about, &QAction::triggered, this, [this] {
        // The telephone line is added only when companyTel is not empty.
        QMessageBox::about(this, branding_.aboutMenuText(),
            branding_.appName + QStringLiteral("\n\n") + branding_.companyName
                + (branding_.companyTel.isEmpty() ? QString() : QStringLiteral("\n") + branding_.companyTel));
    });

    debugMenu_ = menuBar()->addMenu(QStringLiteral("调试"));
    debugMenu_->setObjectName(QStringLiteral("MenuDebug"));
    QAction* viewLog = addMenuAction(debugMenu_, QStringLiteral("查看日志"), "N_ViewLog");
    connect(viewLog, &QAction::triggered, this, &Tmainform::showLogViewer);
    // The debug menu starts hidden and appears only through the Help entry.
    setDebugMenuVisible(false);
}

void Tmainform::setDebugMenuVisible(bool visible)
{
    debugMenu_->menuAction()->setVisible(visible);
}

void Tmainform::buildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("工具栏"));
    toolbar_->setObjectName(QStringLiteral("MainToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto add = [this](const QString& text, const char* objectName) {
        QAction* action = toolbar_->addAction(text);
        action->setObjectName(QString::fromLatin1(objectName));
        return action;
    };
    historyAction_ = add(QStringLiteral("历史病例"), "TB_History");
    obstetricsAction_ = add(QStringLiteral("产科超声"), "TB_Obstetrics");
    cardiacAction_ = add(QStringLiteral("心脏超声"), "TB_Cardiac");
    measurementAction_ = add(QStringLiteral("测量"), "TB_Measurement");
    connect(add(QStringLiteral("部位"), "TB_Part"), &QAction::triggered, this, &Tmainform::showPartsWindow);
    exitAction_ = add(QStringLiteral("退出"), "TB_Exit");
    connect(exitAction_, &QAction::triggered, this, &Tmainform::exitCommand);

    connect(
        obstetricsAction_, &QAction::triggered, this, [this] { startHelperProgram(QStringLiteral("ObstetCalc.exe")); });
    connect(
        cardiacAction_, &QAction::triggered, this, [this] { startHelperProgram(QStringLiteral("CardioCalc.exe")); });
    connect(measurementAction_, &QAction::triggered, this, &Tmainform::showMeasurementTables);
    // The history viewer takes the open examination's patient; it arrives with its window.
    historyAction_->setEnabled(false);
}

// The name is appended directly to programDirectory, which therefore has to end with a separator.
void Tmainform::startHelperProgram(const QString& name)
{
    const QString path = context_.programDirectory + name;
    // When the program is not found, a message is shown and nothing is started.
    if (findProgram(path).isEmpty()) {
        QMessageBox::information(this, name, QStringLiteral("没有找到程序 %1").arg(path));
        return;
    }
    StartProgramIfIdle(path, ShowMode::Normal);
}

void Tmainform::applyToolbarChoices()
{
    const QString folder = context_.programDirectory;
    // readToolbarChoices receives a predicate telling whether a named helper program exists in the
    // program folder; folder is captured by reference and used only during this call.
    toolbarChoices_ = readToolbarChoices(
        context_.params, [&folder](const QString& name) { return !findProgram(folder + name).isEmpty(); });
    historyAction_->setVisible(toolbarChoices_.history);
    obstetricsAction_->setVisible(toolbarChoices_.obstetrics);
    cardiacAction_->setVisible(toolbarChoices_.cardiac);
    measurementAction_->setVisible(toolbarChoices_.measurement);
    exitAction_->setVisible(toolbarChoices_.exit);
}

void Tmainform::buildCentralArea()
{
    TSystemParams& params = context_.params;
    mainSplitter_ = new QSplitter(Qt::Horizontal, this);
    mainSplitter_->setObjectName(QStringLiteral("mainsplter"));
    mainSplitter_->setChildrenCollapsible(false);

    // The left side holds the main pages, whose new-patient tab stacks the video row above the
    // capture pages; the right side holds the report pages.
    mainPages_ = new QTabWidget(mainSplitter_);
    mainPages_->setObjectName(QStringLiteral("PageControl_Main"));
    auto* newPatient = new QWidget(mainPages_);
    newPatient->setObjectName(QStringLiteral("TabSheet_NewPatient"));
    auto* column = new QVBoxLayout(newPatient);
    column->setContentsMargins(2, 2, 2, 2);

    // videoArea_ and reportSlots_ are placed in this row later, by layoutVideoArea.
    videoRow_ = new QHBoxLayout;
    videoArea_ = new VideoArea(context_.capture, newPatient);
    reportSlots_ = new ReportSlotArea(newPatient);
    column->addLayout(videoRow_);

    capturePages_ = new QTabWidget(newPatient);
    capturePages_->setObjectName(QStringLiteral("PageControl_Cap"));
    auto* patientScroll = new QScrollArea(capturePages_);
    patientScroll->setObjectName(QStringLiteral("ScrollBox_Patient"));
    patientScroll->setWidgetResizable(true);
    patientPage_ = new PatientPage(patientScroll);
    patientScroll->setWidget(patientPage_);
    capturePages_->addTab(patientScroll, QStringLiteral("病人资料"));
    // One StripAndSlots is shared by the report slot area and the strip page.
    stripAndSlots_ = new StripAndSlots(params, this);
    reportSlots_->attach(*stripAndSlots_, context_.programDirectory);
    stripPage_ = new StripPage(*stripAndSlots_, *reportSlots_, params, context_.programDirectory, capturePages_);
    capturePages_->addTab(stripPage_, QStringLiteral("已采图像"));
    hisItems_ = new HisItemList(params, capturePages_);
    capturePages_->addTab(hisItems_, QStringLiteral("检查项目"));
    measurementPage_ = new MeasurementPage(params, context_.programDirectory, capturePages_);
    capturePages_->addTab(measurementPage_, QStringLiteral("测量"));
    // Measurement edits mark the record changed only while a record is open.
    connect(measurementPage_, &MeasurementPage::changed, this, [this] {
        if (ExaminationRecord* record = recordCommands_->record())
            record->markChanged();
    });
    connect(measurementPage_, &MeasurementPage::message, this,
        [this](const QString& text) { statusBar()->showMessage(text, 10000); });
    connect(hisItems_, &HisItemList::fieldsChanged, this, [this](const ItemFields& items) {
        // A change in HIS items writes their parts, count, fee and ids into the patient fields,
        // and showParts then marks the record changed.
        showParts(withParts(patientPage_->fields(), items.parts, items.count, items.fee, items.hisItemIds));
    });
    connect(reportSlots_, &ReportSlotArea::stripPageRequested, this,
        [this] { capturePages_->setCurrentWidget(stripPage_); });
    column->addWidget(capturePages_, 1);
    mainPages_->addTab(newPatient, QStringLiteral("新病人"));

    auto* reportPages = new QTabWidget(mainSplitter_);
    reportPages_ = reportPages;
    reportPages->setObjectName(QStringLiteral("PageControl_Report"));
    auto* report = new ReportPage(reportPages);
    reportPage_ = report;
    findingsEditor_ = report->findings();
    report->useSettings(params, context_.programDirectory);
    reportPages->addTab(report, QStringLiteral("超声报告"));
    // Optional tab; phrasePanel_ stays null without it, and attachTemplates checks for that.
    if (readBool(params, keys::UsePhraseLibraryTab)) {
        phrasePanel_ = new PhraseLibraryPanel(reportPages);
        connect(phrasePanel_, &PhraseLibraryPanel::insertRequested, report, &ReportPage::insertText);
        reportPages->addTab(phrasePanel_, QStringLiteral("常用词条"));
    }
    // The target is owned here and writes into the findings and conclusion editors of the report
    // page.
    templateTarget_ = std::make_unique<EditorTemplateTarget>(*report->findings(), *report->conclusion());
    templateWindow_ = new TemplateWindow(params, *templateTarget_, this);
    connect(templateWindow_, &TemplateWindow::written, this, [this, reportPages, report] {
        reportPages->setCurrentWidget(report);
        // The doctor types on where the template went, not in the toolbar.
        QTextEdit* editor = templateWindow_->conclusionOnly() ? report->conclusion() : report->findings();
        editor->moveCursor(QTextCursor::End);
        editor->setFocus(Qt::OtherFocusReason);
    });
    templateTree_ = new TemplateTreePanel(params, *templateWindow_, reportPages);
    reportPages->addTab(templateTree_, QStringLiteral("模板术语"));
    partsWindow_ = new PartsWindow(params, this);
    connect(partsWindow_, &PartsWindow::confirmed, this,
        [this, reportPages](const ConfirmedParts& parts, const ExaminationChoice& choice) {
            const PatientFields fields = patientPage_->fields();
            const ExaminationRecord* record = recordCommands_->record();
            showParts(record ? PartsBinding(record->environment().main).confirm(fields, parts, choice)
                             : withParts(withChoice(fields, choice), parts.parts, parts.count, parts.fee, parts.hisItemIds));
            reportPages->setCurrentWidget(templateTree_);
            measurementPage_->chooseByParts(patientPage_->fields().parts);
        });
    // Optional tab. The connection provider checks recordCommands_, since this runs before
    // RecordCommands is created and the provider returns null until then.
    if (readBool(params, keys::UseMeasurementTab)) {
        measurementItems_ = new MeasurementItemsPanel(
            [this]() -> const Connection* {
                const ExaminationRecord* record = recordCommands_ ? recordCommands_->record() : nullptr;
                return record ? &record->environment().main : nullptr;
            },
            reportPages);
        reportPages->addTab(measurementItems_, QStringLiteral("测量"));
        // The memo reads the measurement page's text. Writing replaces that text with the given
        // line and brings the measurement page to the front.
        measurementItems_->setMemo({[this] { return measurementPage_->text()->toPlainText(); },
            [this](const QString& line) {
                measurementPage_->text()->setPlainText(line);
                measurementPage_->setCurrentWidget(measurementPage_->text());
                capturePages_->setCurrentWidget(measurementPage_);
            }});
    }
    advicePanel_ = new AdvicePanel(reportPages);
    advicePanel_->useProgramDirectory(context_.programDirectory);
    connect(advicePanel_, &AdvicePanel::adviceChosen, report, &ReportPage::appendAdviceLine);
    reportPages->addTab(advicePanel_, QStringLiteral("其它"));

    mainSplitter_->addWidget(mainPages_);
    mainSplitter_->addWidget(reportPages);
    setCentralWidget(mainSplitter_);
    // A drag moves the splitter many times; the position is saved once it rests.
    splitterSaveTimer_.setSingleShot(true);
    splitterSaveTimer_.setInterval(500);
    connect(&splitterSaveTimer_, &QTimer::timeout, this, &Tmainform::saveSplitterPosition);
    // Each move restarts the 500 ms single-shot timer, so the position is saved 500 ms after the
    // last move.
    connect(mainSplitter_, &QSplitter::splitterMoved, &splitterSaveTimer_, qOverload<>(&QTimer::start));
}

void Tmainform::buildStatusBar()
{
    auto pane = [this](const char* objectName, const QString& text, int minimumWidth) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setMinimumWidth(minimumWidth);
        label->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(label);
        return label;
    };
    // The labels below are the initial texts; applyUser, workRoomTick and CallingCommands update
    // them later.
    userPane_ = pane("StatusPane_User", QStringLiteral("〖用户〗: "), 160);
    roomPane_ = pane("L_WorkRoomSite", QStringLiteral("站点标识"), 120);
    fileTransferPane_ = pane("StatusPane_FileTransfer", QStringLiteral("文件传输: 未连接"), 140);
    screenStatusPane_ = pane("StatusPane_Screen", QStringLiteral("禁用叫号系统"), 120);
}

void Tmainform::registerHotKeys()
{
    // One GlobalHotKeys instance, parented to the window, serves all four keys.
    hotKeys_ = new GlobalHotKeys(this);
    for (const HotKeySpec& spec : kHotKeys)
        hotKeys_->registerHotKey(int(spec.id), readInteger(context_.params, spec.key));
    WriteLog(QStringLiteral("热键"),
        hotKeys_->isSystemWide() ? QStringLiteral("已注册系统热键")
                                 : QStringLiteral("没有X11显示服务，热键仅在本程序内有效"));
    // Turns the integer id back into a HotKey for the window's own signal.
    connect(hotKeys_, &GlobalHotKeys::activated, this, [this](int id) { emit hotKeyPressed(HotKey(id)); });
}

void Tmainform::startShellTimers()
{
    timerWorkRoom_.setInterval(kWorkRoomInterval);
    connect(&timerWorkRoom_, &QTimer::timeout, this, &Tmainform::workRoomTick);
    // Only the room timer starts here. The resize and first-examination timers start in
    // showAfterLogin, and the memory timer depends on AutoFreeMemory and can be toggled later by
    // the memoryTrim settings effect.
    timerWorkRoom_.start();

    timerResize_.setSingleShot(true);
    timerResize_.setInterval(kResizeDelay);
    connect(&timerResize_, &QTimer::timeout, this, &Tmainform::layoutForSize);

    timerFirstCreateNew_.setSingleShot(true);
    timerFirstCreateNew_.setInterval(kFirstCreateNewDelay);
    connect(&timerFirstCreateNew_, &QTimer::timeout, this, [this] { recordCommands_->createFirstExamination(); });

    freeMemoryTimer_.setInterval(kFreeMemoryInterval);
    // malloc_trim(0) asks glibc to return freed heap memory to the system.
    connect(&freeMemoryTimer_, &QTimer::timeout, this, [] { malloc_trim(0); });
    if (readBool(context_.params, keys::AutoFreeMemory))
        freeMemoryTimer_.start();
}

void Tmainform::showAfterLogin()
{
    mainPages_->setCurrentIndex(0);
    reportPage_->setVerticalLabels(
        QStringLiteral("超\r声\r测\r量"), QStringLiteral("超\r声\r表\r现"), QStringLiteral("超\r声\r提\r示"));
    // The user is applied before the last examination reopens and before capture triggers start.
    // The two single-shot timers give the maximized window time to settle before the splitter
    // layout and the first new examination.
    applyUser();
    recordCommands_->openLastWhenConfigured();
    showMaximized();
    captureCommands_->startTriggers();
    timerResize_.start();
    timerFirstCreateNew_.start();
}

void Tmainform::attachTemplates(Connection* templates)
{
    templates_ = templates;
    // The tree is opened even with a null connection; the parts window and the phrase panel need a
    // real one.
    templateTree_->open(templates, [this] { return patientPage_->fields().parts; });
    if (!templates)
        return;
    partsWindow_->open(*templates, context_.login);
    if (phrasePanel_)
        phrasePanel_->open(*templates, context_.login);
}

// Reloads HIS items only when the open examination or its request id changes. With examination 12
// and request A, it loads once; a second call with 12 and A does nothing; a change to request B
// reloads without restoring the stored choice; a new examination id restores that examination's
// stored choice first.
void Tmainform::followExamination()
{
    ExaminationRecord* record = recordCommands_->record();
    if (!record || !record->examination().isOpen())
        return;
    // itemsExamination_ of 0 means the list is not yet open on this record's connection, either at
    // first use or after print reset it.
    if (!itemsExamination_)
        hisItems_->open(record->environment().main);
    PatientFields fields = patientPage_->fields();
    const int id = record->examination().id;
    if (id == itemsExamination_ && fields.requestId == itemsRequest_)
        return;
    if (id != itemsExamination_) {
        fields = PartsBinding(record->environment().main).withStoredChoice(fields);
        patientPage_->setFields(fields);
    }
    itemsExamination_ = id;
    itemsRequest_ = fields.requestId;
    // Load failures are only logged; the user is not interrupted.
    try {
        hisItems_->load(fields.requestId, fields.number);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("【保存当前界面中选择的项目】"), e.message());
    }
}

void Tmainform::storeItemBindings()
{
    // Nothing is stored until some examination has been followed.
    if (!itemsExamination_)
        return;
    try {
        hisItems_->storeBindings();
    } catch (const Error& e) {
        WriteLog(QStringLiteral("【保存当前界面中选择的项目】"), e.message());
        QMessageBox::warning(this, QStringLiteral("检查项目"), QStringLiteral("检查项目没有保存: ") + e.message());
    }
}

void Tmainform::copyHisItemsIntoOrgans()
{
    ExaminationRecord* record = recordCommands_->record();
    // Needs both an open record and the template connection; otherwise it reports no database
    // connection.
    if (!record || !templates_) {
        QMessageBox::information(this, QStringLiteral("同步"), QStringLiteral("数据库没有连接!"));
        return;
    }
    try {
        QMessageBox::information(this, QStringLiteral("同步"),
            organSyncMessage(copyHisItemsToOrgans(record->environment().main, *templates_, context_.login)));
    } catch (const Error& e) {
        QMessageBox::critical(this, QStringLiteral("同步"), e.message());
    }
}

void Tmainform::showPartsWindow()
{
    const PatientFields fields = patientPage_->fields();
    partsWindow_->showFor(fields.parts, fields.fee);
}

void Tmainform::showParts(const PatientFields& fields)
{
    patientPage_->setFields(fields);
    if (ExaminationRecord* record = recordCommands_->record())
        record->markChanged();
}

// Shows a no-permission message when the right is missing, and returns the right either way.
bool Tmainform::checkRight(bool granted)
{
    if (!granted)
        QMessageBox::information(this, QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"));
    return granted;
}

void Tmainform::applyUser()
{
    const TLoginQX& login = context_.login;
    userPane_->setText(QStringLiteral("〖用户〗: ") + login.name);
    patientPage_->applyRights(login);
    // An input method is switched only with a user directory, a logged-in user, and a non-empty
    // method stored for that user's number.
    if (users_ && login.loggedIn()) {
        const QString inputMethod = users_->inputMethod(login.number.toInt());
        if (!inputMethod.isEmpty())
            InputMethods().activate(inputMethod);
    }
}

void Tmainform::switchUser()
{
    if (!users_)
        return;
    TChangeUserForm form(
        *users_, [this](const QString& chosenNumber) { return context_.session.forbidsSwitchTo(chosenNumber); }, this);
    form.exec();
    if (!form.switched())
        return;
    // The open settings form is closed before the login changes.
    if (settingsForm_)
        settingsForm_->close();
    context_.login = form.login();
    applyUser();
    recordCommands_->userSwitched();
}

void Tmainform::obtainAdministratorRight()
{
    // Requires the B_CanUseSecondPwd right; the password answer decides exceptionGranted.
    if (!users_ || !checkRight(context_.login.B_CanUseSecondPwd))
        return;
    context_.login.exceptionGranted = AskAdministratorPassword(*users_, context_.login, this);
    WriteLog(QStringLiteral("获取管理权限"),
        context_.login.exceptionGranted ? QStringLiteral("已授权") : QStringLiteral("未授权"));
}

void Tmainform::showUserManagement()
{
    showSystemSettings(QStringLiteral("用户管理"));
}

// Creates the settings form once, which needs users, the B_SysSetup right and an open record for
// its main connection. Later calls show the same form and, when an entry name is given, jump to
// that page.
void Tmainform::showSystemSettings(const QString& treeEntry)
{
    if (!users_ || !checkRight(context_.login.B_SysSetup))
        return;
    const ExaminationRecord* record = recordCommands_->record();
    if (!record) {
        QMessageBox::information(this, QStringLiteral("系统设置"), QStringLiteral("数据库没有连接!"));
        return;
    }
    if (!settingsForm_) {
        settings::SettingsEffects effects;
        // Its arguments are ignored: all hot keys are dropped and every one is registered again
        // from the current parameters.
        effects.registerHotKey = [this](int, int) {
            hotKeys_->unregisterAll();
            for (const HotKeySpec& spec : kHotKeys)
                hotKeys_->registerHotKey(int(spec.id), readInteger(context_.params, spec.key));
            return true;
        };
        // The foot switch keeps the delay it took when it started.
        effects.runningValue = [this](const ConfigKey& key) -> std::optional<QVariant> {
            // Keys are matched by comparing section and attribute strings, not by address.
            if (qstrcmp(key.section, keys::FootSwitchDelay.section) == 0
                && qstrcmp(key.attribute, keys::FootSwitchDelay.attribute) == 0)
                return int(captureCommands_->footSwitch().delay().count());
            return std::nullopt;
        };
        effects.runningValueChanged
            = [this](const ConfigKey& key, const QVariant&) { callingCommands_->settingChanged(key); };
        effects.reopenFootSwitch = [this](const QString& port) { captureCommands_->footSwitch().reopen(port); };
        effects.applyToolbar = [this] { applyToolbarChoices(); };
        effects.memoryTrim = [this](bool on) { on ? freeMemoryTimer_.start() : freeMemoryTimer_.stop(); };
        // Updates the stored room name, which workRoomTick also writes every 3 s.
        effects.roomLabel = [this](const QString& room) {
            roomName_ = room;
            roomPane_->setText(room);
        };
        effects.checkShare = [this] { return checkStorageShare(context_.params, context_.paths); };
        settingsForm_ = new Tsyssetform({context_.params, context_.programDirectory, record->environment().main,
                                            templates_, *users_, context_.login, std::move(effects)},
            this);
    }
    settingsForm_->show();
    if (!treeEntry.isEmpty())
        settingsForm_->showPage(treeEntry);
    settingsForm_->raise();
    settingsForm_->activateWindow();
}

void Tmainform::showInputMethods()
{
    if (!users_)
        return;
    InputMethodForm form(*users_, context_.login, this);
    form.exec();
}

// The second pane gets what remains, never less than 1. With a width of 1600, a stored position of
// 700 and a 5-pixel handle, the sizes become 700 and 895.
void Tmainform::layoutForSize()
{
    // The splitter keeps its stored position once the window has its final size.
    mainSplitter_->setSizes(
        {splitterPosition_, qMax(1, mainSplitter_->width() - splitterPosition_ - mainSplitter_->handleWidth())});
    layoutVideoArea(context_.capture.handedPanelSize());
    emit layoutForSizeRequested();
}

void Tmainform::layoutVideoArea(QSize handed)
{
    const QSize configured(
        readInteger(context_.params, keys::VideoWindowWidth), readInteger(context_.params, keys::VideoWindowHeight));
    // The geometry combines the screen layout class, the size the capture layer hands over, the
    // configured video window size and the slot heading height.
    const VideoAreaGeometry geometry
        = videoAreaLayout(screenLayout_.layoutClass, handed, configured, reportSlots_->headingHeight());
    videoArea_->setPanelSizes(geometry.videoPanel, geometry.demoPanel);
    reportSlots_->applyLayout(geometry);
    // Deleting the layout items removes only their wrappers; videoArea_ and reportSlots_ are added
    // back right after.
    while (videoRow_->count() > 0)
        delete videoRow_->takeAt(0);
    videoRow_->addStretch(1);
    videoRow_->addWidget(videoArea_);
    // A second stretch centres the video area in the free space; without it the area sits against
    // the report slots.
    if (geometry.centredInFreeSpace)
        videoRow_->addStretch(1);
    videoRow_->addWidget(reportSlots_, 0, Qt::AlignTop);
    if (geometry.mainPageWidth)
        mainPages_->setMinimumWidth(*geometry.mainPageWidth);
    if (geometry.pagesBelowHeight)
        capturePages_->setMinimumHeight(std::max(0, *geometry.pagesBelowHeight));
}

void Tmainform::workRoomTick()
{
    // Rewrites the pane every 3 s from roomName_, which the roomLabel settings effect changes.
    roomPane_->setText(roomName_);
}

void Tmainform::saveSplitterPosition()
{
    const QList<int> sizes = mainSplitter_->sizes();
    if (sizes.isEmpty())
        return;
    // Only the first pane's width is stored, and layoutForSize restores from it.
    splitterPosition_ = sizes.first();
    writeInteger(context_.params, keys::MainSplitter, splitterPosition_);
    try {
        context_.params.Save();
    } catch (const Error& e) {
        // A failed save is logged; the new position is still kept in memory.
        WriteLog(QStringLiteral("config"), e.message());
    }
}

void Tmainform::showLogViewer()
{
    // installedDailyLog may return null, in which case the viewer only reports that the log is not
    // open.
    if (!logViewer_)
        logViewer_ = new LogViewer(installedDailyLog(), this);
    logViewer_->showForToday();
}

void Tmainform::showMeasurementTables()
{
    if (!measurementTables_) {
        // Tables are inserted into the report page through this callback.
        measurementTables_ = new MeasurementTableWindow(context_.programDirectory,
            [this](const QTextDocumentFragment& table) { return reportPage_->insertFragment(table); }, this);
    }
    measurementTables_->show();
    measurementTables_->raise();
    measurementTables_->activateWindow();
}

ExitSequence Tmainform::exitSequence()
{
    // Built afresh on each call from the session and the room name, with callbacks that stop the
    // room timer, end sibling programs, and ask about an unsaved examination with No as the
    // default.
    return ExitSequence {context_.session, roomName_, [this] { timerWorkRoom_.stop(); }, [] { KillSiblings(); }, [this] {
        return QMessageBox::question(this, QStringLiteral("退出"), QStringLiteral("病例没有保存，仍要退出吗?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    }};
}

void Tmainform::exitCommand()
{
    const auto answer = QMessageBox::question(this, QStringLiteral("退出"), QStringLiteral("真的要退出吗?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Only the EndProgram outcome goes on to close the window.
    if (exitSequence().run(answer == QMessageBox::Yes) != ExitSequence::Outcome::EndProgram)
        return;
    // Set before close so that closeEvent skips the unsaved check and the user logout.
    endingProgram_ = true;
    close();
    QApplication::quit();
}

void Tmainform::endAfterConnectionLost(const QString& message)
{
    if (endingProgram_)
        return;
    // Set before the message box, whose event loop could otherwise let a second lost-connection
    // report in.
    endingProgram_ = true;
    WriteLog(QStringLiteral("数据连接"), message);
    QMessageBox::critical(this, QApplication::applicationName(), message);
    exitSequence().runAfterConnectionLost();
    close();
    QApplication::quit();
}

void Tmainform::warnUnsavedExamination()
{
    QMessageBox::warning(
        this, QStringLiteral("病例保存"), QStringLiteral("请保存病例后，点工具栏的\"退出\"按钮退出！"));
}

void Tmainform::commitDataRequested(QSessionManager& manager)
{
    // Nothing to do while the program is already ending or the examination is saved.
    if (endingProgram_ || context_.session.isExaminationClean())
        return;
    if (manager.allowsInteraction()) {
        warnUnsavedExamination();
        manager.release();
    }
    // The shutdown is cancelled whenever an unsaved examination remains, whether or not the user
    // could be warned.
    manager.cancel();
}

void Tmainform::closeEvent(QCloseEvent* event)
{
    // A close with an unsaved examination is refused unless one of the exit paths set
    // endingProgram_.
    if (!endingProgram_ && !context_.session.isExaminationClean()) {
        warnUnsavedExamination();
        event->ignore();
        return;
    }
    hotKeys_->unregisterAll();
    timerWorkRoom_.stop();
    // A close outside the exit paths logs the user out; the exit paths leave that to ExitSequence.
    if (!endingProgram_)
        context_.session.logOutUser();
    event->accept();
}

void Tmainform::handleCopyData(const QString& text)
{
    switch (classifyOutsideMessage(text)) {
    case OutsideMessage::PasteClipboardIntoFindings:
        pasteClipboardIntoFindings();
        break;
    case OutsideMessage::FeeCheckPatient: {
        FeeCheckFields fields;
        fields.patientNumber = patientPage_->patientNumberField()->text();
        // applyLouFi returns the fields to use. Only the optional values it supplies overwrite the
        // widgets, while the patient number is always written back.
        fields = applyLouFi(text, fields);
        if (fields.name)
            patientPage_->nameField()->setText(*fields.name);
        if (fields.sex)
            patientPage_->sexField()->setCurrentText(*fields.sex);
        if (fields.age)
            patientPage_->ageField()->setText(*fields.age);
        if (fields.requestingDoctor)
            patientPage_->requestingDoctorField()->setCurrentText(*fields.requestingDoctor);
        patientPage_->patientNumberField()->setText(fields.patientNumber);
        break;
    }
    case OutsideMessage::AllowPrinting:
    case OutsideMessage::ForbidPrinting:
        // The gate is true only when the text is exactly "YYZ#TRUE"; any other text in these two
        // cases forbids printing.
        feeCheckPrintGate_ = text == QLatin1String("YYZ#TRUE");
        printCommands_->feeCheckAnswered(*feeCheckPrintGate_);
        WriteLog(QStringLiteral("收费确认"), text);
        break;
    case OutsideMessage::Unknown:
        // Only the first 200 characters of an unknown message are logged.
        WriteLog(QStringLiteral("外部消息"), QStringLiteral("未识别的消息: ") + text.left(200));
        break;
    }
}

void Tmainform::handleWindowMessage(int code, const QString& argument)
{
    WriteLog(QStringLiteral("外部消息"), QStringLiteral("WM_USER+%1").arg(code));
    if (code == int(WindowMessageCode::OutsideCall))
        registrationCommands_->callingSystemMessage(argument);
}

void Tmainform::pasteClipboardIntoFindings()
{
    // The cursor moves to the start, so a pasted image or text lands at the top of the findings.
    QTextCursor cursor = findingsEditor_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    findingsEditor_->setTextCursor(cursor);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        cursor.insertImage(qvariant_cast<QImage>(data->imageData()));
        return;
    }
    findingsEditor_->paste();
}

}  // namespace rezori
