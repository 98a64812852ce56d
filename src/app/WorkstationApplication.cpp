/*
 * Provides the application object. It turns SIGTERM into an ordinary event-loop call and keeps an
 * Error thrown from an event handler from ending the program. The constructor connects a socket
 * pair: the signal handler writes a byte into one end, and a socket notifier on the other end
 * calls terminationRequested, which logs the signal and closes all windows.
 */
#include "app/WorkstationApplication.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"

#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace rezori {

namespace {

// The signal handler only writes a byte; the event loop does the rest.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // write is async-signal-safe, so the handler does nothing but write, and it ignores the
    // result.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[0], &byte, 1);
}

}  // namespace

WorkstationApplication::WorkstationApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // If the socket pair cannot be created, no handler is installed and SIGTERM keeps its default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    termination_ = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, this);
    connect(termination_, &QSocketNotifier::activated, this, &WorkstationApplication::terminationRequested);
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal are restarted instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

WorkstationApplication::~WorkstationApplication()
{
    ::signal(SIGTERM, SIG_DFL);
}

void WorkstationApplication::terminationRequested()
{
    char byte = 0;
    // The byte is drained so the notifier does not fire again for the same signal.
    [[maybe_unused]] const ssize_t read = ::read(terminationPipe[1], &byte, 1);
    WriteLog(QStringLiteral("MainFrom"), QStringLiteral("收到结束信号"));
    // Closing the last window ends the program unless the window refuses.
    closeAllWindows();
}

bool WorkstationApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("程序错误"), e.message());
        const QString text = e.message();
        // The message box is opened on a later pass of the event loop rather than inside the
        // failing dispatch. Returning true marks the event handled.
        QTimer::singleShot(0, [text] { QMessageBox::critical(activeWindow(), applicationName(), text); });
        return true;
    }
}

}  // namespace rezori
