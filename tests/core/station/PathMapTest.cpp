/*
 * Exercises PathMap, which turns Windows drive, UNC, relative and local paths into local paths,
 * and the lookups that must agree with what it refuses. Entries added with addEntry or loaded from
 * the station's map file take priority, with the longest prefix winning. Unmapped drives go under
 * drives/<letter> and unmapped shares under unc/<host>/<share> below the station folder, both
 * lower-cased.
 */
#include "core/station/CaseInsensitivePath.h"
#include "core/station/PathMap.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(PathMap, MapsWindowsPathsToLocalFolders)
{
    PathMap map(QStringLiteral("/st"));
    map.addEntry(QStringLiteral("D:\\"), QStringLiteral("/srv/d"));
    map.addEntry(QStringLiteral("D:\\images"), QStringLiteral("/srv/img"));
    map.addEntry(QStringLiteral("\\\\server\\share"), QStringLiteral("/mnt/share"));
    map.addEntry(QStringLiteral("\\\\Other\\Docs\\Reports"), QStringLiteral("reports"));

    struct Case {
        const char* path;
        const char* local;
    };
    // Backslashes and slashes both count as separators and doubled ones collapse; ".." is resolved
    // only within what lies below the matched root.
    const Case cases[] = {
        {"D:\\x\\y.jpg", "/srv/d/x/y.jpg"},
        {"d:/x/y.jpg", "/srv/d/x/y.jpg"},
        {"D:\\IMAGES\\cs-1\\c1.jpg", "/srv/img/cs-1/c1.jpg"},  // longest prefix, any letter case
        {"D:\\imagesX\\a.jpg", "/srv/d/imagesX/a.jpg"},  // prefixes match whole components
        {"\\\\SERVER\\share\\\\2026\\\\a.jpg", "/mnt/share/2026/a.jpg"},
        {"\\\\other\\docs\\reports\\r.doc", "/st/reports/r.doc"},  // a relative local folder is below the station
        {"E:\\cslog\\", "/st/drives/e/cslog"},
        {"\\\\Host\\Share\\a\\b", "/st/unc/host/share/a/b"},
        {"\\\\host", "/st/unc/host"},
        {"reportformat\\A4.fr3", "/st/reportformat/A4.fr3"},
        {"", "/st"},
        {"/var/lib/x/../y", "/var/lib/y"},
        {"D:\\..\\..\\etc\\passwd", "/srv/d/etc/passwd"},  // ".." never climbs above the root
        {"E:\\a\\..\\..\\b", "/st/drives/e/b"},
        {"..\\..\\etc", "/st/etc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.toLocal(QString::fromUtf8(c.path)), QString::fromUtf8(c.local)) << c.path;
}

TEST(PathMap, JoiningKeepsTheUncRootAndCollapsesDoubledSeparators)
{
    PathMap map(QStringLiteral("/st"));
    map.addEntry(QStringLiteral("\\\\server\\share"), QStringLiteral("/mnt/share"));
    // Separators at either end of both parts are trimmed before joining; D:\images has no entry
    // here, so it maps under drives/d.
    EXPECT_EQ(map.joinToLocal(QStringLiteral("\\\\server\\share\\"), QStringLiteral("\\2026-12\\cs-1\\")),
        QStringLiteral("/mnt/share/2026-12/cs-1"));
    EXPECT_EQ(map.joinToLocal(QStringLiteral("D:\\images\\"), QStringLiteral("cs-1\\rpt1.jpg")),
        QStringLiteral("/st/drives/d/images/cs-1/rpt1.jpg"));
    // An empty root joins onto the station folder itself.
    EXPECT_EQ(map.joinToLocal(QString(), QStringLiteral("sql")), QStringLiteral("/st/sql"));
}

TEST(PathMap, DotDotNeverLeavesAShareOrTheRootOfAJoin)
{
    PathMap map(QStringLiteral("/st"));
    map.addEntry(QStringLiteral("\\\\srv\\images"), QStringLiteral("/mnt/images"));
    map.addEntry(QStringLiteral("\\\\srv\\secret"), QStringLiteral("/mnt/secret"));
    // ".." cannot step from one share into a sibling share; it stops at the share root, so secret
    // lands inside images.
    EXPECT_EQ(
        map.toLocal(QStringLiteral("\\\\srv\\images\\..\\secret\\x.jpg")), QStringLiteral("/mnt/images/secret/x.jpg"));
    EXPECT_EQ(map.joinToLocal(QStringLiteral("\\\\srv\\images"), QStringLiteral("..\\secret\\y")),
        QStringLiteral("/mnt/images/secret/y"));
    // The same holds for a local root: the join cannot climb above /srv/root.
    EXPECT_EQ(map.joinToLocal(QStringLiteral("/srv/root"), QStringLiteral("../../etc/passwd")),
        QStringLiteral("/srv/root/etc/passwd"));
}

// Roots and sub-paths come from database rows. A sub-path that names nothing
// below the root would put captures into the shared root beside every
// other patient's folder, and "." or ".." as host or share would leave the
// folder unmapped shares go to: all of them map to nothing.
TEST(PathMap, SubPathsAndSharesThatNameNoFolderMapToNothing)
{
    QTemporaryDir cwd;
    test::writeFile(cwd.filePath(QStringLiteral("c1.jpg")), "x");
    const QString previous = QDir::currentPath();
    // The working folder holds c1.jpg, so a refused path that was taken as relative to it would
    // show up below.
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    PathMap map(QStringLiteral("/st"));
    map.addEntry(QStringLiteral("\\\\srv\\images"), QStringLiteral("/mnt/images"));
    // "\\..\\.." names no real host and share, so mapping it to / has no effect.
    map.addEntry(QStringLiteral("\\\\..\\.."), QStringLiteral("/"));  // names no share: ignored
    for (const char* root : {"\\\\srv\\images", "D:\\images", "/srv/images", ""}) {
        // Each of these sub-paths resolves to the root itself, so every join is refused with an
        // empty string.
        for (const char* subPath : {"", ".", "..", "\\", "\\.\\", "a\\..", "..\\..\\.", "/./"}) {
            EXPECT_EQ(map.joinToLocal(QString::fromUtf8(root), QString::fromUtf8(subPath)), QString())
                << root << " + " << subPath;
        }
        // A real sub-path below the same root still maps.
        EXPECT_FALSE(map.joinToLocal(QString::fromUtf8(root), QStringLiteral("\\cs\\1")).isEmpty()) << root;
    }
    for (const char* path : {"\\\\..\\..\\x", "\\\\.\\share\\x", "\\\\host\\..\\x", "\\\\..", "//../../etc/passwd"}) {
        EXPECT_EQ(map.toLocal(QString::fromUtf8(path)), QString()) << path;
        EXPECT_EQ(map.joinToLocal(QString::fromUtf8(path), QStringLiteral("\\cs\\1")), QString()) << path;
    }
    // Only names that are exactly "." or ".." are refused; "..x" and ".share" are ordinary names.
    EXPECT_EQ(map.toLocal(QStringLiteral("\\\\..x\\.share\\a")), QStringLiteral("/st/unc/..x/.share/a"));
    // A refused folder lists nothing, not the working folder.
    EXPECT_TRUE(filesMatching(map.joinToLocal(QStringLiteral("D:\\images"), QString()), QStringLiteral("c*.jpg"))
            .isEmpty());
    // An empty result given to filesMatching or findCaseInsensitive must find nothing, not fall
    // back to the working folder.
    EXPECT_EQ(findCaseInsensitive(map.joinToLocal(QStringLiteral("D:\\images"), QString()), QStringLiteral("c1.jpg")),
        QString());
    QDir::setCurrent(previous);
}

TEST(PathMap, EntriesComeFromTheStationsPathMapFile)
{
    QTemporaryDir station;
    // The map file is INI text with CRLF lines, a ";" comment and a [PathMap] section, and a share
    // name may hold non-ASCII characters.
    test::writeFile(station.filePath(PathMap::fileName()),
        "; where the Windows drives of this site are\r\n[PathMap]\r\nD:\\=/data/d\r\n\\\\pacs\\影像=/mnt/影像\r\n");
    const PathMap map = PathMap::loadForStation(station.path());
    EXPECT_EQ(map.toLocal(QStringLiteral("d:\\cslog")), QStringLiteral("/data/d/cslog"));
    EXPECT_EQ(map.toLocal(QStringLiteral("\\\\PACS\\影像\\1.jpg")), QStringLiteral("/mnt/影像/1.jpg"));
    // Without a map file, loading still succeeds and unmapped drives go below the given station
    // folder.
    EXPECT_EQ(PathMap::loadForStation(station.filePath(QStringLiteral("none"))).toLocal(QStringLiteral("D:\\a")),
        station.filePath(QStringLiteral("none/drives/d/a")));
}

}  // namespace
}  // namespace rezori
