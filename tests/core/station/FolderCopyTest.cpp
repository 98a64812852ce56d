/*
 * Checks CopyFolderWithProgress and DeleteIfTiny against real temporary folders. It covers which
 * files a copy replaces, what progress it reports, that it leaves the working folder unchanged,
 * and which small files are deleted.
 */
#include "core/station/FolderCopy.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(FolderCopy, CopiesWhatIsMissingOrDifferentAndLeavesTheRest)
{
    QTemporaryDir source;
    QTemporaryDir target;
    test::writeFile(source.filePath(QStringLiteral("c1.jpg")), QByteArray(200000, 'a'));
    test::writeFile(source.filePath(QStringLiteral("rpt1.jpg")), "report");
    test::writeFile(source.filePath(QStringLiteral("sub/c2.jpg")), "second");
    test::writeFile(target.filePath(QStringLiteral("rpt1.jpg")), "REPORT");  // same size: kept as it is
    test::writeFile(target.filePath(QStringLiteral("c1.jpg")), "broken");  // other size: copied again
    const QString workingDirectory = QDir::currentPath();

    qint64 reported = 0;
    const FolderCopyResult result
        = CopyFolderWithProgress(source.path(), target.path(), [&reported](qint64 done, qint64 size, const QString&) {
              EXPECT_LE(done, size);
              reported = std::max(reported, done);
          });

    EXPECT_TRUE(result.copied);
    EXPECT_EQ(QDir::currentPath(), workingDirectory);
    EXPECT_EQ(test::readFile(target.filePath(QStringLiteral("c1.jpg"))).size(), 200000);
    EXPECT_EQ(test::readFile(target.filePath(QStringLiteral("rpt1.jpg"))), "REPORT");
    EXPECT_EQ(test::readFile(target.filePath(QStringLiteral("sub/c2.jpg"))), "second");
    // The largest done value equals c1.jpg's size, not the total with sub/c2.jpg, so progress is
    // counted within each file.
    EXPECT_EQ(reported, 200000);
}

TEST(FolderCopy, AMissingSourceIsReportedAndNothingIsCreated)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("local"));
    // The progress callback is optional and left out here.
    const FolderCopyResult result = CopyFolderWithProgress(root.filePath(QStringLiteral("server")), target);
    EXPECT_FALSE(result.copied);
    EXPECT_EQ(result.message,
        QStringLiteral("图像目录:") + root.filePath(QStringLiteral("server"))
            + QStringLiteral("不存在,系统将从本地目录:") + target + QStringLiteral("加载图像文件!"));
    // A missing source must not create the target folder.
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(FolderCopy, DeletesOnlyTinyFiles)
{
    QTemporaryDir dir;
    // 1023 bytes is deleted and 1024 kept, so only files under 1 KiB are removed, and a missing
    // file is passed over without effect.
    test::writeFile(dir.filePath(QStringLiteral("tiny.jpg")), QByteArray(1023, 'x'));
    test::writeFile(dir.filePath(QStringLiteral("fine.jpg")), QByteArray(1024, 'x'));
    DeleteIfTiny(dir.filePath(QStringLiteral("tiny.jpg")));
    DeleteIfTiny(dir.filePath(QStringLiteral("fine.jpg")));
    DeleteIfTiny(dir.filePath(QStringLiteral("absent.jpg")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("tiny.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("fine.jpg"))));
}

}  // namespace
}  // namespace rezori
