/*
 * Repeats saves of a station's config.xml until the process is killed, and afterwards checks the
 * file against the journal. The loop writes a room name once. Then for each save k it writes k
 * into a counter and into fifty values, and journals k only after Save returns. The check takes k
 * from the journal's last line. It requires the file to hold a counter at least that high, the
 * room name unchanged, and all fifty values equal to the counter.
 */
#include "CrashRuns.h"
#include "Journal.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/station/StationFolder.h"

#include <QDir>
#include <cstdio>

namespace rezori::reliability {

namespace {

const QString kSection = QStringLiteral("/config/Reliability");
const QString kValues = QStringLiteral("/config/Reliability/Values");
// Every save writes this many values, and the check requires each to equal the counter. A file
// holding some values from save k and others from save k-1 therefore fails.
constexpr int kValueCount = 50;
const QString kRoom = QStringLiteral("超声三室");

}  // namespace

void loopConfigSaves(const QString& folder, const QString& journalFile)
{
    ensureStationFolder(folder, QStringLiteral(REZORI_SOURCE_DATA_DIR));
    TSystemParams params(QDir(folder).filePath(QStringLiteral("config.xml")));
    // The room name is written once, before the loop, and never changed after. A file that lost
    // its earlier contents shows as a wrong room name rather than just an older counter.
    params.WriteString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), kRoom);
    params.Save();
    Journal journal(journalFile);
    for (int k = 1;; ++k) {
        // One save changes many values, as the settings window's groups do.
        params.WriteInteger(kSection, QStringLiteral("Counter"), k);
        for (int v = 0; v < kValueCount; ++v)
            params.WriteInteger(kValues, QStringLiteral("v%1").arg(v), k);
        params.Save();
        journal.append(QString::number(k));
    }
}

bool checkConfigSaves(const QString& folder, const QString& journalFile)
{
    const QStringList lines = Journal::read(journalFile);
    // An empty journal means the kill came before any save returned, so nothing is committed and
    // any counter, even 0, passes.
    const int committed = lines.isEmpty() ? 0 : lines.last().toInt();
    try {
        TSystemParams params(QDir(folder).filePath(QStringLiteral("config.xml")));
        const int counter = params.ReadInteger(kSection, QStringLiteral("Counter"), 0);
        bool whole = params.ReadString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), {}) == kRoom;
        // Before the first save the values are missing altogether.
        for (int v = 0; v < kValueCount; ++v)
            whole = whole && params.ReadInteger(kValues, QStringLiteral("v%1").arg(v), 0) == counter;
        std::printf("config: %d saves committed, file holds save %d\n", committed, counter);
        // Counter above committed passes, because the kill can fall between Save and the journal
        // line. Only a counter below the journal's last line, or values that disagree, is a fault.
        if (counter < committed || !whole) {
            std::printf("FAULT config: the file lost a committed save or mixes two saves\n");
            return false;
        }
        return true;
    } catch (const Error& e) {
        std::printf("FAULT config: %s\n", qPrintable(e.message()));
        return false;
    }
}

}  // namespace rezori::reliability
