#pragma once

#include "record/ExaminationSaver.h"
#include "record/RoomTargets.h"
#include "workflow/ExaminationRoom.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;

namespace rezori {

class ExaminationRecord;
class MainRecordView;
class PatientPage;
class ReportPage;
class StripAndSlots;
class TSystemParams;
class UserDirectory;
struct TLoginQX;

// The main window's commands of the examination record: the new-examination
// variants, saving and the auto-save timer, the room's targets, the number
// rule, the lock pane and the target panes, and the caption.
class RecordCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QMainWindow& window;
        PatientPage& patient;
        ReportPage& report;
        StripAndSlots& images;
        QToolBar& toolbar;
        QMenu& fileMenu;
        QMenu& operateMenu;
        QMenu& settingsMenu;
        QStatusBar& statusBar;
        TSystemParams& params;
        TLoginQX& login;
        QString brandingCaption;
        QString programDirectory;  // with a trailing separator
    };

    explicit RecordCommands(Window window);
    ~RecordCommands() override;

    MainRecordView& view() { return *view_; }
    void attach(ExaminationRecord* record, UserDirectory* users);

    // Timer_FirstCreateNew: the first examination of the run, unless one has
    // been created or opened since the start.
    void createFirstExamination();
    // At the window's show: open the room's last examination when configured.
    void openLastWhenConfigured();
    // After a switch of user the open examination is handed to the new user.
    void userSwitched();
    void refresh();
    // The caption and the capture pane again, from the fields on screen and
    // the images on disk (cheap: no database).
    void showCaptionAndCapturePane();

    // The open examination, who else holds it and the room's targets, as
    // read by the last refresh.
    const ExaminationRoom& room() const { return room_; }
    ExaminationRecord* record() const { return room_.record(); }
    // Saves the open examination as "保存" does.
    SaveOutcome saveNow() { return save(false); }
    // "新病例": a new examination for capture and report.
    void createNewExamination();
    // Runs before every save (the item bindings are stored then).
    void setBeforeSave(std::function<void()> step) { beforeSave_ = std::move(step); }

signals:
    // The open examination, its state or the room's targets changed, and the
    // panes show it.
    void refreshed();
    // A new examination was created for this station to work on.
    void examinationCreated();

private:
    QAction* addAction(QMenu& menu, const QString& text, const char* objectName);
    bool checkRight(bool granted);
    void create(int variant);
    SaveOutcome save(bool automatic);
    void clearRoomMarks();
    void resetCounter();
    void releaseStaleHold();
    void showNumberRule();
    void openImageFolder();

    Window window_;
    std::unique_ptr<MainRecordView> view_;
    ExaminationRoom room_;
    UserDirectory* users_ = nullptr;
    QAction* saveAction_ = nullptr;
    QLabel* lockPane_ = nullptr;
    QLabel* capturePicture_ = nullptr;
    QLabel* writePicture_ = nullptr;
    QLabel* captureTarget_ = nullptr;
    QLabel* savedPane_ = nullptr;
    int shownExamination_ = 0;
    QTimer autoSave_;
    bool saving_ = false;
    std::function<void()> beforeSave_;
};

}  // namespace rezori
