/*
 * Checks the station folder setup and the case-insensitive file lookup. ensureStationFolder copies
 * a data folder into a new station folder once and reports through StationSetup.created whether it
 * did. It keeps the folder and its config.xml private to the owner, and leaves an existing
 * station's files and any entries beside it alone. findCaseInsensitive and filesMatching resolve
 * names regardless of letter case and separator style.
 */
#include "core/station/StationFolder.h"
#include "TestFiles.h"
#include "core/Error.h"
#include "core/station/CaseInsensitivePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(StationFolder, IsCreatedOnceFromTheDataFolderAndNeverOverwritten)
{
    QTemporaryDir data;
    QTemporaryDir parent;
    // The data folder holds a top-level file and one in a subfolder, so the copy must recurse into
    // folders.
    test::writeFile(data.filePath(QStringLiteral("config.xml")), "<config/>");
    test::writeFile(data.filePath(QStringLiteral("backimage/boad.gif")), "[config]\r\n");
    const QString station = parent.filePath(QStringLiteral("new/station"));

    const StationSetup first = ensureStationFolder(station, data.path());
    EXPECT_TRUE(first.created);
    EXPECT_EQ(test::readFile(station + QStringLiteral("/backimage/boad.gif")), "[config]\r\n");

    // The copied config.xml must not be readable by group or others.
    EXPECT_EQ(QFileInfo(station + QStringLiteral("/config.xml")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());

    // Changing the station's copy shows whether the next call copies over it.
    test::writeFile(station + QStringLiteral("/config.xml"), "<config><Mine/></config>");
    const StationSetup again = ensureStationFolder(station, data.path());
    EXPECT_FALSE(again.created);
    EXPECT_EQ(test::readFile(station + QStringLiteral("/config.xml")), "<config><Mine/></config>");

    // A station that lost its config.xml is not silently rebuilt with defaults.
    QFile::remove(station + QStringLiteral("/config.xml"));
    EXPECT_FALSE(ensureStationFolder(station, data.path()).created);
    EXPECT_FALSE(QFileInfo::exists(station + QStringLiteral("/config.xml")));
}

// Whatever lies beside the station, such as a "<station>.new" of someone
// else or a link to another folder, is never removed or written into; the
// new station is its user's alone, and so is an existing one.
TEST(StationFolder, IsBuiltInAPrivateFolderOfItsOwnAndLeavesItsNeighbours)
{
    QTemporaryDir data;
    QTemporaryDir parent;
    QTemporaryDir elsewhere;
    test::writeFile(data.filePath(QStringLiteral("config.xml")), "<config/>");
    test::writeFile(data.filePath(QStringLiteral("resource/a.txt")), "a");
    test::writeFile(elsewhere.filePath(QStringLiteral("keep.txt")), "keep");
    const QString station = parent.filePath(QStringLiteral("station"));
    // Both entries exist before the first call; the link points at elsewhere, whose single file
    // must stay the only one there.
    test::writeFile(station + QStringLiteral(".new/mine.txt"), "mine");
    ASSERT_TRUE(QFile::link(elsewhere.path(), parent.filePath(QStringLiteral(".station.new"))));

    ASSERT_TRUE(ensureStationFolder(station, data.path()).created);
    EXPECT_EQ(test::readFile(station + QStringLiteral(".new/mine.txt")), "mine");
    EXPECT_EQ(test::readFile(elsewhere.filePath(QStringLiteral("keep.txt"))), "keep");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList {"keep.txt"});
    // Hidden entries are listed too, so any leftover working folder or file from the build would
    // show up here; only the two prepared entries and the station itself may remain.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({".station.new", "station", "station.new"}));
    EXPECT_EQ(test::readFile(station + QStringLiteral("/resource/a.txt")), "a");

    // ownerOnly is read, write and execute for the owner; the mask below keeps all nine permission
    // bits, so any group or other bit makes the comparison fail.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(station).permissions() & (ownerOnly | others), ownerOnly);

    // An existing station is loosened to group and other read and execute; the next call still
    // reports created false but puts the mode back to owner-only.
    QFile::setPermissions(station, ownerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    EXPECT_FALSE(ensureStationFolder(station, data.path()).created);
    EXPECT_EQ(QFileInfo(station).permissions() & (ownerOnly | others), ownerOnly);
}

TEST(StationFolder, MissingDataFolderIsAClearError)
{
    // The data folder path names nothing, so the call throws Error instead of creating an empty
    // station.
    QTemporaryDir parent;
    EXPECT_THROW(
        ensureStationFolder(parent.filePath(QStringLiteral("s")), parent.filePath(QStringLiteral("nodata"))), Error);
}

TEST(CaseInsensitivePath, FindsFilesWrittenByWindowsStations)
{
    QTemporaryDir dir;
    test::writeFile(dir.filePath(QStringLiteral("CS-1/RPT1.JPG")), "x");
    test::writeFile(dir.filePath(QStringLiteral("CS-1/rpt2.jpg")), "x");
    // A backslash-separated, lower-case relative name resolves to the file as spelled on disk,
    // upper case included.
    EXPECT_EQ(findCaseInsensitive(dir.path(), QStringLiteral("cs-1\\rpt1.jpg")),
        dir.filePath(QStringLiteral("CS-1/RPT1.JPG")));
    EXPECT_EQ(findCaseInsensitive(dir.path(), QStringLiteral("CS-1/rpt2.jpg")),
        dir.filePath(QStringLiteral("CS-1/rpt2.jpg")));
    // A name with no match gives an empty string, and so does one with a ".." component even
    // though it would lead back to an existing file.
    EXPECT_EQ(findCaseInsensitive(dir.path(), QStringLiteral("cs-1/rpt3.jpg")), QString());
    EXPECT_EQ(findCaseInsensitive(dir.path(), QStringLiteral("cs-1/../CS-1/rpt2.jpg")), QString());
}

TEST(CaseInsensitivePath, ListsMatchingFilesInNameOrder)
{
    QTemporaryDir dir;
    // The set mixes letter cases, a name that differs only by a trailing ".tmp", and names not
    // starting with c.
    for (const char* name : {"c2.jpg", "C1.JPG", "c10.jpg", "b.jpg", "rpt1.jpg", "c3.jpg.tmp"})
        test::writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    // The pattern matches without regard to case and must match the whole name, so c3.jpg.tmp is
    // left out; the result is ordered by name, not by number, so c10.jpg comes before c2.jpg.
    EXPECT_EQ(filesMatching(dir.path(), QStringLiteral("c*.jpg")),
        QStringList({QStringLiteral("C1.JPG"), QStringLiteral("c10.jpg"), QStringLiteral("c2.jpg")}));
}

}  // namespace
}  // namespace rezori
