/*
 * Tests the phrase list files kept on disk. ListFile reads and writes line lists in GBK with CR LF
 * breaks and also accepts UTF-8 that starts with a byte order mark. AdviceList loads, adds,
 * removes and saves entries through such a file, and addToSmartPhrases appends a selection to the
 * list that smartPhraseFilePath finds. Each test works inside its own temporary folder, sets up a
 * file by writing raw bytes, and compares the bytes on disk afterwards. Several tests check that a
 * failed read throws Error and leaves the file as it was, so a later save cannot overwrite content
 * that was never read.
 */
#include "report/phrases/PhraseFiles.h"
#include "core/Error.h"
#include "core/text/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace rezori {
namespace {

class PhraseFilesTest : public ::testing::Test {
protected:
    // Resolves a name inside the temporary folder; names may include subfolders, which writeBytes
    // creates.
    QString path(const QString& relative) const { return folder.filePath(relative); }

    void writeBytes(const QString& file, const QByteArray& bytes)
    {
        // Creates any missing parent folders first, because some tests write into a subfolder that
        // does not exist yet.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        // ASSERT only returns from this helper, not from the test, but a failed open still marks
        // the test as failed.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        // A missing or unreadable file yields an empty array, so a comparison against expected
        // bytes fails instead of throwing.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The folder is deleted with its contents when the fixture is destroyed, so each test starts
    // from an empty folder.
    QTemporaryDir folder;
};

TEST_F(PhraseFilesTest, GbkLinesRoundTrip)
{
    const QString file = path(QStringLiteral("建议.lst"));
    // Written by a Windows station: GBK, CR LF, no break after the last line.
    writeBytes(file, encodeGbk(QStringLiteral("结合临床\r\n建议复查\r\n\r\n定期随访")));
    // The empty third line must come back as an empty entry rather than being dropped.
    ListFile list(file);
    const std::optional<QStringList> lines = list.read();
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines,
        (QStringList {QStringLiteral("结合临床"), QStringLiteral("建议复查"), QString(), QStringLiteral("定期随访")}));

    // Writing ends every line with CR LF, including the last, so the file gains a break after 定期随访
    // that the input lacked.
    list.write(*lines);
    // Reading the rewritten file gives the same four entries, so the added final break does not
    // add an empty entry.
    EXPECT_EQ(bytesOf(file), encodeGbk(QStringLiteral("结合临床\r\n建议复查\r\n\r\n定期随访\r\n")));
    EXPECT_EQ(*list.read(), *lines);
}

TEST_F(PhraseFilesTest, Utf8WithAByteOrderMarkReadsToo)
{
    const QString file = path(QStringLiteral("list.txt"));
    // The three bytes before the text are the UTF-8 byte order mark. The test expects them to be
    // dropped, not kept as part of the first entry, and expects the trailing LF to add no empty
    // entry.
    writeBytes(file, QByteArray("\xEF\xBB\xBF") + QStringLiteral("肝脏\n胆囊\n").toUtf8());
    ListFile list(file);
    EXPECT_EQ(*list.read(), (QStringList {QStringLiteral("肝脏"), QStringLiteral("胆囊")}));
}

TEST_F(PhraseFilesTest, AFailedReadIsReportedAndNeverFollowedByAWrite)
{
    // A folder where the file should be cannot be read.
    const QString file = path(QStringLiteral("建议.lst"));
    // mkpath makes a directory at the file's own path, so any attempt to open it as a file for
    // reading fails.
    ASSERT_TRUE(QDir().mkpath(file));
    AdviceList advice(file);
    // After the failed load the entry list stays empty rather than holding partial content.
    EXPECT_THROW(advice.load(), Error);
    EXPECT_TRUE(advice.entries().isEmpty());
    try {
        // add must throw FileUnreadable rather than save, because the list was never read
        // successfully.
        advice.add(QStringLiteral("结合临床"));
        FAIL() << "saved after a failed read";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::FileUnreadable);
    }
    // The directory is still in place, which shows that no write replaced it.
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST_F(PhraseFilesTest, AnUnreadableFileKeepsItsContent)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    const QString file = path(QStringLiteral("智能词库/Zerezuz超声词库.txt"));
    const QByteArray content = encodeGbk(QStringLiteral("肝脏\r\n胆囊\r\n"));
    writeBytes(file, content);
    // Only write permission is left, so the file can be opened for writing but not for reading;
    // each call below must refuse rather than overwrite it.
    QFile::setPermissions(file, QFileDevice::WriteOwner);

    ListFile list(file);
    // addToSmartPhrases, load and save all throw here, with save refused because no load has
    // succeeded.
    EXPECT_THROW(addToSmartPhrases(list, QStringLiteral("脾脏")), Error);
    AdviceList advice(file);
    EXPECT_THROW(advice.load(), Error);
    EXPECT_THROW(advice.save(), Error);

    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The bytes are unchanged, so none of the three refused calls wrote anything.
    EXPECT_EQ(bytesOf(file), content);
    // Once a read succeeds, writing works again.
    advice.load();
    advice.add(QStringLiteral("脾脏"));
    // add saves the whole list: the two entries that were read, then the new entry, each followed
    // by CR LF.
    EXPECT_EQ(bytesOf(file), content + encodeGbk(QStringLiteral("脾脏\r\n")));
}

TEST_F(PhraseFilesTest, SmartPhrasesAreOnlyAddedToAnExistingList)
{
    const QString program = folder.path() + QLatin1Char('/');
    // No smart phrase file exists yet in the temporary folder.
    ListFile missing(smartPhraseFilePath(program));
    EXPECT_EQ(addToSmartPhrases(missing, QStringLiteral("肝脏")), SmartPhraseAddition::NoFile);
    // NoFile also means that nothing was created.
    EXPECT_FALSE(missing.exists());

    // Found without regard to letter case, as a Windows station named it.
    const QString existing = path(QStringLiteral("智能词库/ZEREZUZ超声词库.TXT"));
    writeBytes(existing, encodeGbk(QStringLiteral("肝脏\r\n")));
    ListFile list(smartPhraseFilePath(program));
    // path reports the name as it was found on disk, in its stored letter case.
    EXPECT_EQ(list.path(), existing);
    // An empty selection writes nothing and reports EmptySelection.
    EXPECT_EQ(addToSmartPhrases(list, QString()), SmartPhraseAddition::EmptySelection);
    // A selection across paragraphs of a rich editor is one entry a line.
    EXPECT_EQ(addToSmartPhrases(list, QStringLiteral("胆囊\u2029脾脏")), SmartPhraseAddition::Added);
    // The paragraph separator splits the selection into two entries, appended after the existing
    // one.
    EXPECT_EQ(bytesOf(existing), encodeGbk(QStringLiteral("肝脏\r\n胆囊\r\n脾脏\r\n")));
}

TEST_F(PhraseFilesTest, TheAdviceListAddsOnceRemovesAndCreatesTheFile)
{
    const QString program = folder.path() + QLatin1Char('/');
    AdviceList advice(adviceListPath(program));
    // Loading a list whose file does not exist gives no entries and no error.
    advice.load();
    EXPECT_TRUE(advice.entries().isEmpty());

    advice.add(QStringLiteral("结合临床"));
    advice.add(QStringLiteral("建议复查"));
    // The repeated entry is not added a second time, and removing an absent entry changes nothing,
    // so the file holds only two lines.
    advice.add(QStringLiteral("结合临床"));
    advice.remove(QStringLiteral("不在列表中"));
    EXPECT_EQ(bytesOf(path(QStringLiteral("建议.lst"))), encodeGbk(QStringLiteral("结合临床\r\n建议复查\r\n")));

    advice.remove(QStringLiteral("结合临床"));
    // A fresh AdviceList reads the file again, which shows that remove saved the change.
    AdviceList reread(adviceListPath(program));
    reread.load();
    EXPECT_EQ(reread.entries(), QStringList {QStringLiteral("建议复查")});
}

}  // namespace
}  // namespace rezori
