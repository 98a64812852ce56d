#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace rezori {

class RecordCommands;
class RegistrationCommands;
class TSystemParams;
struct CaseSort;
struct SqlCondition;

// The main window's side of the case search: the command "病案管理" (toolbar
// and menu) that opens a new window "病案管理" each time, and what follows
// when the window opens a case: the main window shows it and today's list
// goes to it.
class CaseSearchCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QMainWindow& window;
        QToolBar& toolbar;
        QMenu& operateMenu;
        RecordCommands& record;
        RegistrationCommands& registration;
        TSystemParams& params;
    };

    explicit CaseSearchCommands(Window window);

    // "病案管理".
    void showCaseSearch();

private:
    void exportCases(QWidget* parent, const SqlCondition& condition, const CaseSort& sort, int rows);
    void printCases(QWidget* parent, const SqlCondition& condition, const CaseSort& sort);

    Window window_;
};

}  // namespace rezori
