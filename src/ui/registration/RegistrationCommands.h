#pragma once

#include <QObject>
#include <QPointer>
#include <QSqlRecord>

class QMainWindow;
class QMenu;
class QTabWidget;
class QToolBar;

namespace rezori {

class NewExaminationWindow;
class PatientInputWindow;
class PatientPage;
class QuickListWindow;
class RecordCommands;
class RegistrationListWindow;
class TSystemParams;
class TodayListPage;
struct TLoginQX;

// The main window's registration commands: "登记列表" (also from the queue
// button and the calling system's message), "新病例-窗口", the quick list
// from the name label, "输入病人基本信息", and the tab "当日列表", searched
// again whenever an examination is created or switched from here.
class RegistrationCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QMainWindow& window;
        QTabWidget& capturePages;  // the patient data page
        QTabWidget& reportPages;  // gets the tab "当日列表"
        QToolBar& toolbar;
        QMenu& operateMenu;
        PatientPage& patient;
        RecordCommands& record;
        TSystemParams& params;
        TLoginQX& login;
        QString programDirectory;  // with a trailing separator
        QString room;
    };

    explicit RegistrationCommands(Window window);
    ~RegistrationCommands() override;

    TodayListPage& todayList() { return *todayPage_; }
    // Once the examination record exists (the database is open).
    void attachDatabase();

    void showRegistrationList();
    // WM_USER+102: the registration list, not modal, on that registration.
    void callingSystemMessage(const QString& registrationId);
    void showNewExaminationWindow();
    void showQuickList();
    void showPatientInput();
    // The today's-list search, with the tab brought forward.
    void showTodayList();
    // Double click on "图像数量:": the today's list's name column.
    void askNameColumn();

private:
    RegistrationListWindow& registrationListWindow();
    bool takeOver(const QSqlRecord& registration);
    bool copyQuickListRow(const QSqlRecord& row, bool newFirst);
    bool databaseReady() const;

    Window window_;
    TodayListPage* todayPage_ = nullptr;
    QPointer<RegistrationListWindow> registrationList_;
    QPointer<NewExaminationWindow> newExamination_;
    QPointer<QuickListWindow> quickList_;
    QPointer<PatientInputWindow> patientInput_;
};

}  // namespace rezori
