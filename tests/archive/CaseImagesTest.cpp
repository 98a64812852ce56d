/*
 * Checks CaseImages::of against a temporary folder of report pictures, captures and decoys, and
 * against a missing path and an empty one.
 */
#include "archive/CaseImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// ASSERT_TRUE returns only from this helper, so a failed open marks the test failed but does not
// stop the caller.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Windows stations write "RPT1.jpg" or "rpt1.JPG"; any report picture that
// exists shows, whichever others are missing.
TEST(CaseImagesTest, ReportPicturesAndCapturesOfAFolder)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // s1.jpg and c3.bmp appear in neither expected list below.
    for (const char* name : {"RPT1.jpg", "rpt3.JPG", "RPT6.jpg", "c2.jpg", "C1.jpg", "s1.jpg", "c3.bmp"})
        touch(dir.filePath(QString::fromLatin1(name)));
    QDir().mkpath(dir.filePath(QStringLiteral("c4.jpg")));  // a folder, not an image

    const CaseImages images = CaseImages::of(folder.path());
    ASSERT_TRUE(images.folderExists);
    // Slot n-1 holds RPTn in any letter case, so slot 1 stays empty because there is no RPT2.
    ASSERT_EQ(images.reportPictures.size(), 6);
    EXPECT_EQ(images.reportPictures[0], dir.filePath(QStringLiteral("RPT1.jpg")));
    EXPECT_TRUE(images.reportPictures[1].isEmpty());
    EXPECT_EQ(images.reportPictures[2], dir.filePath(QStringLiteral("rpt3.JPG")));
    EXPECT_EQ(images.reportPictures[5], dir.filePath(QStringLiteral("RPT6.jpg")));
    // Captures come back ordered by number, C1 before c2, whatever their letter case.
    EXPECT_EQ(images.captured, (QStringList {dir.filePath(QStringLiteral("C1.jpg")), dir.filePath(QStringLiteral("c2.jpg"))}));

    const CaseImages missing = CaseImages::of(dir.filePath(QStringLiteral("none")));
    EXPECT_FALSE(missing.folderExists);
    EXPECT_TRUE(missing.captured.isEmpty());
    EXPECT_FALSE(CaseImages::of({}).folderExists);
}

}  // namespace
}  // namespace rezori
