/*
 * Checks the two ways picked image files are copied in: as captures named by the capture name
 * generator, and into a buffer folder named from the current time in milliseconds. Both return a
 * CopyOutcome that lists the new files, their sources and the failed sources. Neither overwrites a
 * file already present.
 */
#include "capture/background/ImageCopies.h"
#include "TestFiles.h"
#include "capture/still/CaptureName.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

class ImageCopiesTest : public ::testing::Test {
protected:
    // Writes the bytes under from/ in the temporary folder and returns the path.
    QString source(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("from/") + QString::fromLatin1(name));
        test::writeFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
};

// A name already in the folder is drawn again; the older file is untouched,
// and a source that cannot be read is reported.
TEST_F(ImageCopiesTest, CapturesNeverOverwriteAndFailuresAreListed)
{
    const QString folder = dir.filePath(QStringLiteral("exam"));
    // A name is c, then the time as HHMMSS, then the draw, so 14:32:07 with draw 1 gives
    // c1432071.jpg, which already exists.
    test::writeFile(folder + QStringLiteral("/c1432071.jpg"), "old");
    int draw = 1;
    // The counter rises on every call, so a taken name leads to the next draw.
    CaptureNameGenerator names([&draw] { return draw++; }, [] { return QTime(14, 32, 7); });
    const QStringList files {source("a.jpg", "A"), dir.filePath(QStringLiteral("from/missing.jpg")), source("b.jpg", "B")};

    const CopyOutcome outcome = copyAsCaptures(files, folder, names);
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/c1432071.jpg")), "old");
    ASSERT_EQ(outcome.copied.size(), 2);
    EXPECT_EQ(QFileInfo(outcome.copied[0]).fileName(), QStringLiteral("c1432072.jpg"));
    EXPECT_EQ(test::readFile(outcome.copied[0]), "A");
    EXPECT_EQ(test::readFile(outcome.copied[1]), "B");
    // Only sources that were copied are listed, in order. The missing file goes to failed and
    // makes the outcome incomplete.
    EXPECT_EQ(outcome.copiedSources, (QStringList {files[0], files[2]}));
    EXPECT_EQ(outcome.failed, QStringList {files[1]});
    EXPECT_FALSE(outcome.complete());
}

TEST_F(ImageCopiesTest, BufferNamesCarryMillisecondsAndMoveOnPastATakenName)
{
    const QString buffer = dir.filePath(QStringLiteral("houtaiCap"));
    test::writeFile(buffer + QStringLiteral("/c20240506143207123.jpg"), "old");
    // Names are c followed by yyyyMMddhhmmsszzz. The clock never moves, so after the taken ...123
    // come 124 and 125.
    const QDateTime now(QDate(2024, 5, 6), QTime(14, 32, 7, 123));
    const CopyOutcome outcome = copyIntoBuffer({source("a.jpg", "A"), source("b.jpg", "B")}, buffer, [now] { return now; });
    ASSERT_TRUE(outcome.complete());
    EXPECT_EQ(QFileInfo(outcome.copied[0]).fileName(), QStringLiteral("c20240506143207124.jpg"));
    EXPECT_EQ(QFileInfo(outcome.copied[1]).fileName(), QStringLiteral("c20240506143207125.jpg"));
    EXPECT_EQ(test::readFile(buffer + QStringLiteral("/c20240506143207123.jpg")), "old");
}

}  // namespace
}  // namespace rezori
