#pragma once

#include "capture/triggers/CaptureTriggerSources.h"
#include "core/shell/Branding.h"
#include "core/shell/ExitSequence.h"
#include "core/shell/ScreenLayout.h"
#include "core/shell/ToolbarChoices.h"
#include "registration/calling/CallingLinks.h"
#include "ui/output/PrintCommands.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QHBoxLayout;
class QSessionManager;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace rezori {

class AdvicePanel;
class HisItemList;
class EditorTemplateTarget;
class PartsWindow;
class TemplateTreePanel;
class TemplateWindow;
class CallingCommands;
class QueueCommands;
class MeasurementPage;
class CaseSearchCommands;
class CaptureCommands;
class CaptureDeviceLayer;
class Connection;
class GlobalHotKeys;
class LogViewer;
class MeasurementItemsPanel;
class MeasurementTableWindow;
class PathMap;
class PatientPage;
class PhraseLibraryPanel;
class RecordCommands;
class RegistrationCommands;
class ReportPage;
class ReportSlotArea;
class StripAndSlots;
class StripPage;
class TSystemParams;
class Tsyssetform;
class UserDirectory;
struct PatientFields;
struct TLoginQX;
class VideoArea;
class VideoCommands;
class WorkstationSession;

// The long-lived objects the main window works with; the process entry owns them.
struct ShellContext {
    QString programDirectory;  // with a trailing separator
    TSystemParams& params;
    PathMap& paths;
    WorkstationSession& session;
    TLoginQX& login;  // the logged-in user, empty before login
    QSize screenSize;  // the screen the window opens on
    CaptureDeviceLayer& capture;
    // The foot switch's line and the joystick.
    std::function<CaptureTriggerSources()> captureTriggers = &CaptureTriggerSources::devices;
    // The printer reports go to: the default CUPS queue or the one chosen in
    // the printer dialog.
    PrintCommands::PrinterFactory reportPrinter = &PrintCommands::stationPrinter;
};

// Identifiers of the four system-wide hot keys.
enum class HotKey { Capture = 0, Scan = 1, DocumentCamera = 2, QuickBackgroundCapture = 3 };

// The main window. Its creation reads the settings and lays the window out
// without touching the database; showAfterLogin() is the show handler that
// runs once the user has logged in and the database is open.
class Tmainform : public QMainWindow {
    Q_OBJECT

public:
    explicit Tmainform(ShellContext context, QWidget* parent = nullptr);
    ~Tmainform() override;

    // The users of the database, once it is open.
    void attachUsers(UserDirectory* users) { users_ = users; }
    // The template database, once it is open (nullptr without one): the
    // phrase library reads it.
    void attachTemplates(Connection* templates);
    void showAfterLogin();
    RecordCommands& recordCommands() { return *recordCommands_; }
    VideoCommands& videoCommands() { return *videoCommands_; }
    CaptureCommands& captureCommands() { return *captureCommands_; }
    PrintCommands& printCommands() { return *printCommands_; }
    RegistrationCommands& registrationCommands() { return *registrationCommands_; }
    // The calling-system and door-screen links, for the queue window's calls.
    CallingLinks callingLinks();
    StripAndSlots& stripAndSlots() { return *stripAndSlots_; }
    ReportSlotArea& reportSlots() { return *reportSlots_; }
    StripPage& stripPage() { return *stripPage_; }
    PatientPage& patientPage() { return *patientPage_; }
    // The right-hand tab "测量", nullptr when the station does not show it.
    MeasurementItemsPanel* measurementItems() { return measurementItems_; }

    // The "退出" command: asks, clears the room's marks, saves, logs out and
    // ends the program.
    void exitCommand();

    // The connection watchdog found the server gone: says so once and ends
    // the program in order.
    void endAfterConnectionLost(const QString& message);

    // Texts and window messages from outside programs.
    void handleCopyData(const QString& text);
    // WM_USER+102 with the calling system's registration id opens the
    // registration list on it.
    void handleWindowMessage(int code, const QString& argument = {});

    const Branding& branding() const { return branding_; }
    const ScreenLayoutChoice& screenLayout() const { return screenLayout_; }
    std::optional<bool> feeCheckPrintGate() const { return feeCheckPrintGate_; }

signals:
    void hotKeyPressed(rezori::HotKey key);
    // Timer_Resize: one second after the window is shown the video panel and
    // the image strip lay themselves out for the window's size.
    void layoutForSizeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    // The desktop session ends (log-off, shutdown): refused while the
    // examination has unsaved changes, as a close is.
    void commitDataRequested(QSessionManager& manager);

private:
    void buildMenus();
    void buildToolbar();
    void buildCentralArea();
    void buildStatusBar();
    void applyToolbarChoices();
    void startHelperProgram(const QString& name);
    void registerHotKeys();
    void startShellTimers();
    void setDebugMenuVisible(bool visible);
    bool checkRight(bool granted);
    void applyUser();
    void switchUser();
    void obtainAdministratorRight();
    void showUserManagement();
    // "系统设置" on the page of that tree entry, for users with B_SysSetup.
    void showSystemSettings(const QString& treeEntry = {});
    void showInputMethods();
    void showLogViewer();
    // "测量表格": the window "超声测量", created on first use.
    void showMeasurementTables();
    void pasteClipboardIntoFindings();
    void showPartsWindow();
    // The fields with confirmed parts on the patient page; the examination has changed.
    void showParts(const PatientFields& fields);
    // The open examination changed: its item list and its class, method and route.
    void followExamination();
    void storeItemBindings();
    void copyHisItemsIntoOrgans();
    void workRoomTick();
    void layoutForSize();
    // Places the video panel, the demonstration panel and the report picture
    // slots as the screen layout says, for the panel size the card hands it.
    void layoutVideoArea(QSize handed);
    void saveSplitterPosition();
    void warnUnsavedExamination();
    ExitSequence exitSequence();

    ShellContext context_;
    Branding branding_;
    ScreenLayoutChoice screenLayout_;
    ToolbarChoices toolbarChoices_;
    QString roomName_;
    int splitterPosition_ = 999;
    bool endingProgram_ = false;
    std::optional<bool> feeCheckPrintGate_;

    QToolBar* toolbar_ = nullptr;
    QMenu* debugMenu_ = nullptr;
    QAction* showDebugMenuAction_ = nullptr;
    QAction* historyAction_ = nullptr;
    QAction* obstetricsAction_ = nullptr;
    QAction* cardiacAction_ = nullptr;
    QAction* measurementAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QTabWidget* mainPages_ = nullptr;
    QTabWidget* capturePages_ = nullptr;
    QTextEdit* findingsEditor_ = nullptr;
    PatientPage* patientPage_ = nullptr;
    ReportPage* reportPage_ = nullptr;
    PhraseLibraryPanel* phrasePanel_ = nullptr;
    AdvicePanel* advicePanel_ = nullptr;
    MeasurementItemsPanel* measurementItems_ = nullptr;
    MeasurementTableWindow* measurementTables_ = nullptr;
    std::unique_ptr<EditorTemplateTarget> templateTarget_;
    TemplateWindow* templateWindow_ = nullptr;
    TemplateTreePanel* templateTree_ = nullptr;
    PartsWindow* partsWindow_ = nullptr;
    HisItemList* hisItems_ = nullptr;
    MeasurementPage* measurementPage_ = nullptr;
    Connection* templates_ = nullptr;
    int itemsExamination_ = 0;  // the examination the item list was loaded for
    QString itemsRequest_;
    RecordCommands* recordCommands_ = nullptr;
    RegistrationCommands* registrationCommands_ = nullptr;
    CallingCommands* callingCommands_ = nullptr;
    QTabWidget* reportPages_ = nullptr;
    VideoCommands* videoCommands_ = nullptr;
    CaptureCommands* captureCommands_ = nullptr;
    PrintCommands* printCommands_ = nullptr;
    QueueCommands* queueCommands_ = nullptr;
    CaseSearchCommands* caseSearchCommands_ = nullptr;
    StripAndSlots* stripAndSlots_ = nullptr;
    StripPage* stripPage_ = nullptr;
    VideoArea* videoArea_ = nullptr;
    ReportSlotArea* reportSlots_ = nullptr;
    QHBoxLayout* videoRow_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* operateMenu_ = nullptr;
    QMenu* settingsMenu_ = nullptr;
    QLabel* userPane_ = nullptr;
    QLabel* roomPane_ = nullptr;
    QLabel* fileTransferPane_ = nullptr;
    QLabel* screenStatusPane_ = nullptr;
    GlobalHotKeys* hotKeys_ = nullptr;
    UserDirectory* users_ = nullptr;
    QPointer<LogViewer> logViewer_;
    Tsyssetform* settingsForm_ = nullptr;

    QTimer timerWorkRoom_;
    QTimer timerResize_;
    QTimer timerFirstCreateNew_;
    QTimer freeMemoryTimer_;
    QTimer splitterSaveTimer_;
};

}  // namespace rezori
