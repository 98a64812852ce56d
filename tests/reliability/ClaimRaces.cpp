/*
 * Runs a claim race between two station processes, A and B, sharing a folder and a database, and
 * then checks the outcome. prepareRace runs first: it creates the barrier folder and, for every
 * claim but "number", inserts one patient row per round and writes their ids to the ids file. Each
 * station then calls runRace; every round it waits at a file barrier for the other station,
 * attempts the claim, and appends "round outcome" to its own journal. checkRace reads both
 * journals and the database, requiring one winner per round, a row state that matches that winner,
 * both print counts kept, and distinct numbers.
 */
#include "ClaimRaces.h"
#include "DriverStation.h"
#include "Journal.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "record/ExaminationNumber.h"
#include "record/PatientTable.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace rezori::reliability {

namespace {

const QString kRooms[] = {QStringLiteral("超声一室"), QStringLiteral("超声二室")};
const QString kUsers[] = {QStringLiteral("张医生"), QStringLiteral("李医生")};

// Any station name other than "B" maps to index 0, station A.
int stationIndex(const QString& station)
{
    return station == QLatin1String("B") ? 1 : 0;
}

QString journalOf(const RaceSettings& race, int station)
{
    // Index 0 gives journal-A and index 1 gives journal-B.
    return QDir(race.folder).filePath(QStringLiteral("journal-%1").arg(QChar(u'A' + station)));
}

QString idsFile(const RaceSettings& race)
{
    return QDir(race.folder).filePath(QStringLiteral("ids"));
}

QString numberPrefix(const RaceSettings& race)
{
    return QStringLiteral("r") + race.tag;
}

// Marks this station's arrival at the round and waits for the other's.
void meet(const RaceSettings& race, int round, int station)
{
    const QDir barrier(QDir(race.folder).filePath(QStringLiteral("barrier")));
    QFile mine(barrier.filePath(QStringLiteral("%1.%2").arg(round).arg(station)));
    if (!mine.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot reach the barrier");
    const QString other = barrier.filePath(QStringLiteral("%1.%2").arg(round).arg(1 - station));
    while (!QFileInfo::exists(other))
        QThread::usleep(20);
}

std::vector<int> readIds(const RaceSettings& race)
{
    std::vector<int> ids;
    // The ids are read one per journal line, so their position is the round that uses them.
    for (const QString& line : Journal::read(idsFile(race)))
        ids.push_back(line.toInt());
    return ids;
}

// The line of each round in a station's journal: "round outcome [detail]".
std::vector<QStringList> roundsOf(const RaceSettings& race, int station)
{
    // The list is sized to the round count. A round number outside that range is ignored, a
    // repeated round overwrites the earlier line, and a round with no line stays empty so
    // checkRace reports it.
    std::vector<QStringList> rounds(size_t(race.rounds));
    for (const QString& line : Journal::read(journalOf(race, station))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        const int round = parts.value(0).toInt();
        if (round >= 0 && round < race.rounds)
            rounds[size_t(round)] = parts;
    }
    return rounds;
}

}  // namespace

void prepareRace(const RaceSettings& race)
{
    QDir(race.folder).mkpath(QStringLiteral("barrier"));
    // The number race creates its own examinations, so it needs no prepared rows.
    if (race.claim == QLatin1String("number"))
        return;
    const Connection connection(databaseLink(race.database), QStringLiteral("reliability-race"));
    const PatientTable table(connection);
    Journal ids(idsFile(race));
    for (int round = 0; round < race.rounds; ++round) {
        NewExaminationRow row;
        // The csid is made unique by tag, claim and round so that rows from separate races cannot
        // collide.
        row.csid = QStringLiteral("race-%1-%2-%3").arg(race.tag, race.claim).arg(round);
        row.name = QStringLiteral("未命名");
        row.workRoomName = kRooms[0];
        row.examinationDate = QDateTime::currentDateTime();
        ids.append(QString::number(table.insert(row)));
    }
}

void runRace(const RaceSettings& race, const QString& stationName)
{
    const int station = stationIndex(stationName);
    const QString folder = QDir(race.folder).filePath(QStringLiteral("station-") + stationName);
    DriverStation driver(race.database, folder, kRooms[station], kUsers[station]);
    const std::vector<int> ids = readIds(race);
    const PatientTable table(driver.connection());
    Journal journal(journalOf(race, station));
    // The numbering format comes from this station's own params, with the prefix replaced by "r"
    // plus the race tag.
    Tcsno format = Tcsno::read(driver.params());
    format.prefix = numberPrefix(race);
    for (int round = 0; round < race.rounds; ++round) {
        QString outcome;
        if (race.claim == QLatin1String("number")) {
            // Before the barrier, both stations write and save the same counter, so after meeting
            // they compete for the same next number. The checker expects the number that numberFor
            // gives for round + 1.
            format.counter = round;
            format.write(driver.params());
            driver.params().Save();
            meet(race, round, station);
            // A failed creation throws with the messages the view was told, joined by '|', which
            // ends this station's run.
            if (!driver.record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite))
                throw Error(ErrorCode::Database, driver.view().told.join(QLatin1Char('|')));
            // The outcome is "id number", which checkRace reads as fields 1 and 2.
            outcome = QStringLiteral("%1 %2")
                          .arg(driver.record().examination().id)
                          .arg(driver.record().examination().number);
        } else {
            const int id = ids.at(size_t(round));
            meet(race, round, station);
            if (race.claim == QLatin1String("hold"))
                outcome = table.hold(id, {kUsers[station], kRooms[station]}) ? QStringLiteral("won")
                                                                             : QStringLiteral("lost");
            else if (race.claim == QLatin1String("delete"))
                outcome = table.deleteIfEmpty(id) ? QStringLiteral("won") : QStringLiteral("lost");
            else if (race.claim == QLatin1String("print")) {
                // Print is not exclusive: both stations always count, and the database total is
                // what gets checked.
                driver.procedures().sp_PrintCountAutoInc(id, QString());
                outcome = QStringLiteral("counted");
            } else
                throw Error(ErrorCode::InvalidArgument, QStringLiteral("no such claim: ") + race.claim);
        }
        journal.append(QStringLiteral("%1 %2").arg(round).arg(outcome));
    }
}

bool checkRace(const RaceSettings& race)
{
    const Connection connection(databaseLink(race.database), QStringLiteral("reliability-check"));
    const PatientTable table(connection);
    const std::vector<int> ids = readIds(race);
    const std::vector<QStringList> sides[] = {roundsOf(race, 0), roundsOf(race, 1)};
    int wins[2] = {0, 0};
    int bothCounted = 0;  // print: rounds that kept both counts
    int faults = 0;
    // Only the first 20 faults are printed, but every fault is counted.
    auto fault = [&faults](int round, const QString& what) {
        if (faults < 20)
            std::printf("FAULT round %d: %s\n", round, qPrintable(what));
        ++faults;
    };
    const QDateTime today = QDateTime::currentDateTime();
    // Both stations number as station A's configuration says.
    TSystemParams stationA(QDir(race.folder).filePath(QStringLiteral("station-A/config.xml")));
    Tcsno numberFormat = Tcsno::read(stationA);
    for (int round = 0; round < race.rounds; ++round) {
        const QStringList& a = sides[0][size_t(round)];
        const QStringList& b = sides[1][size_t(round)];
        // A round missing from either journal is a fault, and nothing else is checked for it.
        if (a.isEmpty() || b.isEmpty()) {
            fault(round, QStringLiteral("a station did not finish the round"));
            continue;
        }
        if (race.claim == QLatin1String("number")) {
            Tcsno format = numberFormat;
            // The round's winner is the station whose journal gives the expected number. Both
            // winning, neither winning, or both reporting the same number is a fault. Otherwise
            // the row with that number must carry the winner's id.
            const QString plain = format.numberFor(today, round + 1);
            const bool won[2] = {a.value(2) == plain, b.value(2) == plain};
            const std::optional<QSqlRecord> row = table.loadByNumber(plain);
            if (won[0] == won[1] || a.value(2) == b.value(2))
                fault(round, QStringLiteral("numbers %1 and %2").arg(a.value(2), b.value(2)));
            else if (!row || row->value(QStringLiteral("id")).toInt() != (won[0] ? a : b).value(1).toInt())
                fault(round, QStringLiteral("%1 does not belong to its winner").arg(plain));
            else
                ++wins[won[0] ? 0 : 1];
            continue;
        }
        const int id = ids.at(size_t(round));
        if (race.claim == QLatin1String("print")) {
            // Each station added one print, so anything other than 2 means a count was lost or
            // doubled.
            const int count = table.printedCount(id);
            if (count != 2)
                fault(round, QStringLiteral("two prints counted as %1").arg(count));
            else
                ++bothCounted;
            continue;
        }
        // For hold and delete exactly one station may report "won". After a hold, the row's
        // DOCuser must be the winner's user, and after a delete, the row must be gone.
        const bool won[2] = {a.value(1) == QLatin1String("won"), b.value(1) == QLatin1String("won")};
        if (won[0] == won[1]) {
            fault(round, QStringLiteral("%1 winners").arg(int(won[0]) + int(won[1])));
            continue;
        }
        const int winner = won[0] ? 0 : 1;
        ++wins[winner];
        const std::optional<QSqlRecord> row = table.loadById(id);
        if (race.claim == QLatin1String("hold")
            && (!row || row->value(QStringLiteral("DOCuser")).toString() != kUsers[winner]))
            fault(round, QStringLiteral("the row is not held by the winner"));
        if (race.claim == QLatin1String("delete") && row)
            fault(round, QStringLiteral("the winner's delete left the row"));
    }
    if (race.claim == QLatin1String("print"))
        std::printf("race print: %d rounds, both prints counted in %d, %d faults\n", race.rounds, bothCounted, faults);
    else
        std::printf("race %s: %d rounds, station A won %d, station B won %d, %d faults\n", qPrintable(race.claim),
            race.rounds, wins[0], wins[1], faults);
    // The race passes only when no round produced a fault.
    return faults == 0;
}

}  // namespace rezori::reliability
