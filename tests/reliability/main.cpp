// The reliability driver: a windowless station that repeats one operation
// through the program's own code so that a script can kill it at any moment,
// race it against a second process, or take its database server away, and
// the checks that verify afterwards what must hold. See docs/RELIABILITY.md.
#include "ClaimRaces.h"
#include "CrashRuns.h"
#include "DriverStation.h"
#include "WatchdogRun.h"

#include "core/Error.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

using namespace rezori::reliability;

namespace {

// Printed to stderr, with exit code 2, whenever the mode is unknown or its argument count is
// wrong.
constexpr const char* kUsage = R"(usage: reliability_driver MODE ARGS...
  prepare       DB
  config-loop   FOLDER JOURNAL          config-check  FOLDER JOURNAL
  save-loop     DB FOLDER JOURNAL       save-check    DB JOURNAL
  capture-loop  FOLDER JOURNAL          capture-check FOLDER JOURNAL
  print-loop    DB FOLDER JOURNAL       print-check   DB JOURNAL
  race-prepare  DB CLAIM ROUNDS TAG FOLDER
  race          DB CLAIM ROUNDS TAG FOLDER A|B
  race-check    DB CLAIM ROUNDS TAG FOLDER
  watch-save    DB FOLDER JOURNAL SECONDS
DB is sqlite:FILE or pg:NAME (on the server of REZORI_TEST_PG_*); CLAIM is
number, hold, print or delete. Checks exit 1 on a fault.
)";

// arguments is the exact count wanted after the mode name. run receives those arguments and
// returns the process's exit code.
struct Mode {
    int arguments;
    std::function<int(const QStringList&)> run;
};

// Maps a check's verdict to 0 for pass and 1 for a fault, the codes the usage text promises.
int exitOf(bool good)
{
    return good ? 0 : 1;
}

RaceSettings raceOf(const QStringList& a)
{
    // The order is DB, CLAIM, ROUNDS, TAG, FOLDER. A ROUNDS that is not a number becomes 0 through
    // toInt.
    return {a[0], a[1], a[2].toInt(), a[3], a[4]};
}

const std::map<QString, Mode>& modes()
{
    // Built once, on the first call, and shared by every later call, including the two in main.
    static const std::map<QString, Mode> table {
        {QStringLiteral("prepare"),
            {1,
                [](const QStringList& a) {
                    prepareDatabase(a[0]);
                    return 0;
                }}},
        {QStringLiteral("config-loop"),
            {2,
                [](const QStringList& a) {
                    // The loop modes end only by a kill or by an exception, which main turns into
                    // exit code 2.
                    loopConfigSaves(a[0], a[1]);
                    return 0;
                }}},
        {QStringLiteral("config-check"),
            {2, [](const QStringList& a) { return exitOf(checkConfigSaves(a[0], a[1])); }}},
        {QStringLiteral("save-loop"),
            {3,
                [](const QStringList& a) {
                    loopExaminationSaves(a[0], a[1], a[2]);
                    return 0;
                }}},
        {QStringLiteral("save-check"),
            {2, [](const QStringList& a) { return exitOf(checkExaminationSaves(a[0], a[1])); }}},
        {QStringLiteral("capture-loop"),
            {2,
                [](const QStringList& a) {
                    loopStillCaptures(a[0], a[1]);
                    return 0;
                }}},
        {QStringLiteral("capture-check"),
            {2, [](const QStringList& a) { return exitOf(checkStillCaptures(a[0], a[1])); }}},
        {QStringLiteral("print-loop"),
            {3,
                [](const QStringList& a) {
                    loopPrints(a[0], a[1], a[2]);
                    return 0;
                }}},
        {QStringLiteral("print-check"), {2, [](const QStringList& a) { return exitOf(checkPrints(a[0], a[1])); }}},
        {QStringLiteral("race-prepare"),
            {5,
                [](const QStringList& a) {
                    prepareRace(raceOf(a));
                    return 0;
                }}},
        {QStringLiteral("race"),
            {6,
                [](const QStringList& a) {
                    runRace(raceOf(a), a[5]);
                    return 0;
                }}},
        {QStringLiteral("race-check"), {5, [](const QStringList& a) { return exitOf(checkRace(raceOf(a))); }}},
        {QStringLiteral("watch-save"),
            {4, [](const QStringList& a) { return runSavesUnderWatchdog(a[0], a[1], a[2], a[3].toInt()); }}},
    };
    return table;
}

}  // namespace

int main(int argc, char** argv)
{
    // Printing lays the report out with fonts; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform must be in the environment before the application is built, because
    // the application chooses its platform when it is constructed. A platform already named in the
    // environment is kept.
    QGuiApplication application(argc, argv);
    // The program name is dropped, so the first remaining argument is the mode.
    const QStringList arguments = application.arguments().mid(1);
    const auto mode = arguments.isEmpty() ? modes().end() : modes().find(arguments.first());
    // "save-check sqlite:a.db j" leaves 3 arguments, 2 after the mode, which matches save-check's
    // count of 2. Any other count prints the usage and exits with 2.
    if (mode == modes().end() || arguments.size() - 1 != mode->second.arguments) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // An exception from any mode is printed and ends with code 2, like a usage error, which keeps
    // it apart from a check's fault code 1.
    try {
        const int code = mode->second.run(arguments.mid(1));
        std::fflush(stdout);
        return code;
    } catch (const rezori::Error& e) {
        std::fprintf(stderr, "reliability_driver: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reliability_driver: %s\n", e.what());
    }
    return 2;
}
