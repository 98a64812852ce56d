#pragma once

#include "workflow/queue/CallArrival.h"

#include <QSqlRecord>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;

namespace rezori {

class Connection;
class PatientCalling;
class QueueWorkList;
class TSystemParams;
enum class EntryOperation;

// The queue window "工作列表": the room's waiting lists (normal, emergency,
// appointment), the patients it accepted today, calling, and the commands
// on an entry. What reaches beyond the queue (turning an entry into an
// examination, the patient panel, background capture, the calling system's
// link) is asked of the main window through the signals.
class QueueWindow : public QWidget {
    Q_OBJECT

public:
    struct Station {
        QueueWorkList& lists;
        PatientCalling& calling;
        const Connection& main;
        TSystemParams& params;
        std::function<bool()> callingSystemConnected;
    };

    explicit QueueWindow(Station station, QWidget* parent = nullptr);
    ~QueueWindow() override;

    // Shows the window as it was left: options, lists, bounds, queue.
    void open();
    // Reads the four lists again and the room's status.
    void refresh();
    // The selected waiting entry (-1 when none).
    int selectedEntry() const { return selected_; }

signals:
    void arrivalRequested(int entryId, ArrivalKind kind);
    void newRecordRequested(int entryId, ArrivalKind kind);
    void loadRequested(int entryId);
    void backgroundCaptureRequested(int entryId);
    void imageFolderRequested(int entryId);
    void connectRequested();
    void useUdpChanged(bool useUdp);
    void visibilityChanged(bool visible);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Grid { Normal, Emergency, Appointment, Accepted, EmergencyPane };

    void buildTop();
    void buildToolbar();
    void buildOptions();
    void buildLists();
    void buildBottomBar();
    QTableView* grid(Grid which) const { return grids_[static_cast<int>(which)]; }
    const QList<QSqlRecord>& rowsOf(Grid which) const;
    void showLists();
    void pressed(Grid which, const QModelIndex& index);
    void hovered(Grid which, const QModelIndex& index);
    void waitingMenu(Grid which, const QPoint& at);
    void acceptedMenu(const QPoint& at);

    // The context menu's commands on the selected entry.
    bool entryChosen();
    void callNext();
    void callSelected();
    void repeatCall();
    void sendVoice();
    void operate(EntryOperation operation);
    void remark();
    void toBladder();
    void refer();
    void arrive(ArrivalKind kind);
    void acceptedNewRecord(ArrivalKind kind);
    void loadAccepted();
    void setRoomBusy(bool busy);
    void showRoomStatus();
    void chooseQueue(const QString& name);
    void setLocked(bool locked);
    void tell(const QString& message);
    void saveBounds();
    void restoreBounds();
    void stickToEdge();
    void moveSplitterDown();

    Station station_;
    int selected_ = -1;
    int selectedAccepted_ = -1;
    int partsWidth_ = 16;
    bool filling_ = false;
    std::array<QTableView*, 5> grids_ {};
    QComboBox* queueChooser_ = nullptr;
    QCheckBox* anyQueue_ = nullptr;
    QWidget* options_ = nullptr;
    QComboBox* appointmentFilter_ = nullptr;
    QCheckBox* silent_ = nullptr;
    QCheckBox* ownRoomOnly_ = nullptr;
    QCheckBox* autoCreate_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QLabel*, 3> counts_ {};
    QLabel* lastCall_ = nullptr;
    QPlainTextEdit* items_ = nullptr;
    QPushButton* connectButton_ = nullptr;
    QCheckBox* useUdp_ = nullptr;
    QCheckBox* showHints_ = nullptr;
    QCheckBox* stickToLeft_ = nullptr;
    QCheckBox* autoRefresh_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* emergencySplitter_ = nullptr;
    QPushButton* splitterButton_ = nullptr;
    QAction* callSelected_ = nullptr;
    QAction* repeat_ = nullptr;
    QAction* callNext_ = nullptr;
    QAction* busy_ = nullptr;
    QAction* idle_ = nullptr;
    QTimer refreshTimer_;
    QTimer indicatorTimer_;
    QTimer edgeTimer_;
};

}  // namespace rezori
