#pragma once

#include <QApplication>

class QSocketNotifier;

namespace rezori {

// The application object of the workstation. An Error that escapes an event
// handler is logged and shown instead of ending the program, and SIGTERM
// (sent when the system shuts down) asks the main window to close, which it
// refuses while the examination has unsaved changes.
class WorkstationApplication : public QApplication {
    Q_OBJECT

public:
    WorkstationApplication(int& argc, char** argv);
    ~WorkstationApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void terminationRequested();

    QSocketNotifier* termination_ = nullptr;
};

}  // namespace rezori
