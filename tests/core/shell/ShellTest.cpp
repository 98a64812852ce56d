/*
 * Tests the workstation shell logic: classifying screen sizes, choosing the layout from settings,
 * loading branding text, deciding which toolbar buttons show, and running the exit sequence.
 * RecordingSession stands in for WorkstationSession and appends a label for each call it receives.
 * The exit tests compare that list, including the stop-timer and kill-siblings callbacks, with the
 * order ExitSequence must follow.
 */
#include "TestFiles.h"
#include "core/config/CoreKeys.h"
#include "core/shell/Branding.h"
#include "core/shell/ExitSequence.h"
#include "core/shell/ScreenLayout.h"
#include "core/shell/ToolbarChoices.h"
#include "core/shell/WorkstationSession.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using ::testing::ElementsAre;

TEST(ScreenLayout, ClassesBySizeWithEveryOtherSizeInClassTwo)
{
    // Each listed size string has its own class; sizes not in that list, such as 1600_1200 or the
    // portrait 768_1024, fall back to class 2.
    const std::pair<const char*, int> table[] = {
        {"1024_768", 0},
        {"1280_1024", 1},
        {"1440_900", 2},
        {"1680_1050", 3},
        {"1920_1080", 4},
        {"1280_800", 5},
        {"1366_768", 6},
        {"1600_900", 7},
        {"1600_1200", 2},
        {"768_1024", 2},
    };
    for (const auto& [size, layoutClass] : table)
        EXPECT_EQ(screenLayoutClass(QString::fromLatin1(size)), layoutClass) << size;
}

TEST(ScreenLayout, TakesTheActualScreenOnlyWhenAutomatic)
{
    TSystemParams params;
    // With automatic detection off, the stored size setting is used and the real 1920x1080 screen
    // is ignored; the default gives 1440_900 and class 2.
    const ScreenLayoutChoice manual = chooseScreenLayout(params, QSize(1920, 1080));
    EXPECT_EQ(manual.sizeText, QStringLiteral("1440_900"));
    EXPECT_EQ(manual.logText(), QStringLiteral("手工设定的分辨率:1440_900  ScreenDiaplayTag=2"));

    // Once automatic is on, the screen becomes 1920_1080 and so class 4.
    writeBool(params, keys::ScreenDisplayAuto, true);
    const ScreenLayoutChoice automatic = chooseScreenLayout(params, QSize(1920, 1080));
    EXPECT_EQ(automatic.layoutClass, 4);
    EXPECT_EQ(automatic.logText(), QStringLiteral("自动获取的分辨率:1920_1080  ScreenDiaplayTag=4"));
}

TEST(Branding, DefaultsWhenTheFileIsAbsent)
{
    QTemporaryDir dir;
    // The folder holds no branding file, so every field takes its built-in default; companyTel has
    // none and stays empty.
    const Branding branding = Branding::load(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(branding.appName, QStringLiteral("医学影像归像管理系统〖超声医学学影像工作站"));
    EXPECT_EQ(branding.mainFormCaption, QStringLiteral("〖超声医学影像工作站〗"));
    EXPECT_EQ(branding.companyName, QStringLiteral("XX科技有限公司"));
    EXPECT_EQ(branding.aboutMenuText(), QStringLiteral("关于医学影像"));
    EXPECT_EQ(branding.companyAddress, QStringLiteral(" "));
    EXPECT_EQ(branding.companyTel, QString());
}

TEST(Branding, ReadsTheGbkFileAndLeavesMissingKeysEmpty)
{
    QTemporaryDir dir;
    QStringEncoder gbk("GB18030");
    const QByteArray ini
        = gbk(QStringLiteral("[config]\r\nMainFormCaption=〖彩超工作站〗\r\nCompany_JianCheng=影像\r\n"));
    // The branding text is INI data in GB18030, stored under BackImage/Boad.GIF below the given
    // folder despite the image extension.
    test::writeFile(dir.filePath(QStringLiteral("BackImage/Boad.GIF")), ini);
    const Branding branding = Branding::load(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(branding.mainFormCaption, QStringLiteral("〖彩超工作站〗"));
    // The about-menu text is built from the Company_JianCheng value.
    EXPECT_EQ(branding.aboutMenuText(), QStringLiteral("关于影像"));
    // Once the file exists, keys missing from it read as empty rather than as the defaults.
    EXPECT_EQ(branding.appName, QString());
    EXPECT_EQ(branding.companyAddress, QString());
}

TEST(ToolbarChoices, HelperProgramsAndChoicesDecideTogether)
{
    struct Case {
        bool programsPresent;
        bool choicesOn;
        bool history, obstetrics, cardiac, measurement, exit;
    };
    // history and cardiac need both the programs and the choices, measurement and exit follow the
    // choices alone, and obstetrics is hidden only when the programs are present and the choice is
    // off.
    const Case cases[] = {
        {false, false, false, true, false, false, false},
        {false, true, false, true, false, true, true},
        {true, false, false, false, false, false, false},
        {true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        TSystemParams params;
        for (const ConfigKey* key : {&keys::ToolbarHistory, &keys::ToolbarObstetrics, &keys::ToolbarCardiac,
                 &keys::ToolbarMeasurement, &keys::ToolbarExit})
            writeBool(params, *key, c.choicesOn);
        // The lambda gives the same answer for every program asked about.
        const ToolbarChoices choices = readToolbarChoices(params, [&](const QString&) { return c.programsPresent; });
        EXPECT_EQ(choices.history, c.history);
        EXPECT_EQ(choices.obstetrics, c.obstetrics);
        EXPECT_EQ(choices.cardiac, c.cardiac);
        EXPECT_EQ(choices.measurement, c.measurement);
        EXPECT_EQ(choices.exit, c.exit);
    }
}

// Records the order of the session calls the exit makes.
class RecordingSession : public WorkstationSession {
public:
    bool isExaminationClean() const override { return clean; }
    int examinationsThisRun() const override { return runCounter; }
    bool forbidsSwitchTo(const QString&) const override { return false; }
    void clearRoomMarks(const QString& room) override { calls << "clear:" + room.toStdString(); }
    bool saveOpenExamination() override
    {
        calls << "save";
        return saveSucceeds;
    }
    void logOutUser() override { calls << "logout"; }
    void releaseHeldExamination() override { calls << "release"; }
    void deleteEmptyExaminations() override { calls << "deleteEmpty"; }
    void closeNetworkClients() override { calls << "closeNetwork"; }

    bool clean = true;
    int runCounter = 0;
    bool saveSucceeds = true;
    QList<std::string> calls;
};

struct ExitRun {
    ExitSequence::Outcome outcome;
    QList<std::string> calls;
};

ExitRun runExit(RecordingSession& session, bool yes)
{
    // Both callbacks append to the session's own list, so their position among the session calls
    // is checked as well.
    const ExitSequence exit {session, QStringLiteral("超声一室"), [&] { session.calls << "stopTimer"; },
        [&] { session.calls << "killSiblings"; }};
    const ExitSequence::Outcome outcome = exit.run(yes);
    return {outcome, session.calls};
}

TEST(ExitSequence, AnsweringNoStillClearsTheRoomMarksAndKeepsRunning)
{
    RecordingSession session;
    const ExitRun run = runExit(session, false);
    EXPECT_EQ(run.outcome, ExitSequence::Outcome::KeepRunning);
    // The room marks are cleared before the answer is looked at.
    EXPECT_THAT(run.calls, ElementsAre("clear:超声一室"));
}

TEST(ExitSequence, YesSavesAnUncleanExaminationThenEndsInOrder)
{
    RecordingSession session;
    session.clean = false;
    const ExitRun run = runExit(session, true);
    EXPECT_EQ(run.outcome, ExitSequence::Outcome::EndProgram);
    EXPECT_THAT(run.calls,
        ElementsAre(
            "clear:超声一室", "save", "stopTimer", "logout", "release", "deleteEmpty", "closeNetwork", "killSiblings"));
}

TEST(ExitSequence, NoSaveWhenCleanOrWhenTheRunCounterIsNegative)
{
    RecordingSession clean;
    EXPECT_FALSE(runExit(clean, true).calls.contains("save"));
    RecordingSession negative;
    negative.clean = false;
    // A negative run counter skips the save even when the examination is unclean.
    negative.runCounter = -1;
    EXPECT_FALSE(runExit(negative, true).calls.contains("save"));
}

TEST(ExitSequence, AFailedSaveStopsTheExitSoNothingIsLost)
{
    RecordingSession session;
    session.clean = false;
    session.saveSucceeds = false;
    const ExitRun run = runExit(session, true);
    EXPECT_EQ(run.outcome, ExitSequence::Outcome::KeepRunning);
    // Nothing after the failed save runs: the timer keeps going and the user stays logged in.
    EXPECT_THAT(run.calls, ElementsAre("clear:超声一室", "save"));

    // Unless the user confirms ending without the save.
    RecordingSession confirmed;
    confirmed.clean = false;
    confirmed.saveSucceeds = false;
    // The fifth argument is a confirmation callback; returning true lets the exit go on past the
    // failed save.
    const ExitSequence exit{confirmed, QStringLiteral("超声一室"), [] {}, [] {}, [] { return true; }};
    EXPECT_EQ(exit.run(true), ExitSequence::Outcome::EndProgram);
    EXPECT_TRUE(confirmed.calls.contains("logout"));
}

}  // namespace
}  // namespace rezori
