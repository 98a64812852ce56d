/*
 * Runs a Qt event loop in which a timer saves an examination every 200 ms while a
 * ConnectionWatchdog probes the database host and port. Saves and failures are counted. The time
 * of the first failed save is kept to report how long after it connectionLost came. The loss
 * handler stops the timer, tries a last save and the release, sets exit code 3 and quits. A
 * single-shot timer quits after the given seconds with the code left at 0.
 */
#include "WatchdogRun.h"
#include "CrashRuns.h"
#include "DriverStation.h"
#include "Journal.h"

#include "core/database/ConnectionWatchdog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace rezori::reliability {

int runSavesUnderWatchdog(const QString& database, const QString& folder, const QString& journalFile, int seconds)
{
    DriverStation station(database, folder, QStringLiteral("超声一室"), QStringLiteral("张医生"));
    Journal journal(journalFile);
    const DataLink link = databaseLink(database);
    ConnectionWatchdog watchdog({link.host, QString::number(link.port), false, true});

    int k = 0;
    int saved = 0;
    int failed = 0;
    QElapsedTimer sinceFirstFailure;
    QTimer work;
    work.setInterval(200);
    QObject::connect(&work, &QTimer::timeout, [&] {
        bool done = false;
        try {
            // Each tick takes the next k, so a failed save still moves k on. saveExamination opens
            // a new examination whenever none is open.
            done = saveExamination(station, ++k, journal);
        } catch (const std::exception&) {
            // a statement outside the save's own handling met the lost server
        }
        if (done) {
            ++saved;
        } else {
            // Only the first failure starts the timer. Later failures leave it running, so the
            // reported delay is measured from the first one.
            if (!sinceFirstFailure.isValid())
                sinceFirstFailure.start();
            ++failed;
        }
    });
    int exitCode = 0;
    QObject::connect(&watchdog, &ConnectionWatchdog::connectionLost, [&](const QString& message) {
        // The timer is stopped first, so no further save tick runs once the loss has been
        // reported.
        work.stop();
        std::printf("watchdog: %s\n", qPrintable(message));
        std::printf("watchdog: reported %lld ms after the first failed save\n",
            sinceFirstFailure.isValid() ? sinceFirstFailure.elapsed() : -1LL);
        // The orderly end: a last save and the release are tried; neither
        // can reach the server, and neither may hang or crash the station.
        station.record().save();
        // The release may throw when the server is gone. The exception is swallowed so the handler
        // still sets the code and quits.
        try {
            station.record().releaseHeldExamination();
        } catch (const std::exception&) {
        }
        exitCode = 3;
        QCoreApplication::quit();
    });
    // If the seconds pass before any loss report, the loop quits with exitCode still 0.
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
    watchdog.start();
    work.start();
    QCoreApplication::exec();
    std::printf("watchdog run: %d saves committed, %d failed\n", saved, failed);
    std::fflush(stdout);
    return exitCode;
}

}  // namespace rezori::reliability
