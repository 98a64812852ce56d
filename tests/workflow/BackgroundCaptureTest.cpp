/*
 * Tests BackgroundCapture over a SQLite scratch database. ScriptedQuestions answers the name
 * prompt with a fixed name, or with none to act as a cancel, and records what it was told. SetUp
 * points the station's server image root at "server" and attaches the room to the station's record
 * before BackgroundCapture is built over them. The cases cover cancelling, reuse of a retired
 * entry's folder, the upload command text with and without a transfer link, and downloading from
 * the server folder.
 */
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/ExaminationRoom.h"
#include "workflow/capture/BackgroundQuestions.h"

#include "record/RecordFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace rezori {
namespace {

class ScriptedQuestions : public BackgroundQuestions {
public:
    // An empty optional stands for a cancelled prompt.
    std::optional<QString> askName(const QString&) override { return name; }
    void tell(const QString& message) override { told << message; }

    std::optional<QString> name = QStringLiteral("王五");
    QStringList told;
};

class BackgroundCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = std::make_unique<test::Station>(database, QStringLiteral("B超1"), QStringLiteral("张医生"));
        // Upload and download build the server folder from this root, as the expected upload text
        // and the download path show.
        station->savePath().serverImageRoot = QStringLiteral("server");
        room.attach(&station->record());
        background = std::make_unique<BackgroundCapture>(station->params(), room, questions);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        // Makes the parent folders first, since QFile does not create directories.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Declared before station, so the station is destroyed before its database.
    test::ScratchDatabase database {DatabaseEngine::Sqlite};
    std::unique_ptr<test::Station> station;
    ExaminationRoom room;
    ScriptedQuestions questions;
    std::unique_ptr<BackgroundCapture> background;
};

TEST_F(BackgroundCaptureTest, ACancelledNameMakesNoEntryAndARetiredEntryStillTakesCaptures)
{
    questions.name.reset();
    // A cancelled prompt leaves neither a folder nor a current entry.
    EXPECT_FALSE(background->captureFolder());
    EXPECT_FALSE(background->current());

    questions.name = QStringLiteral("王五");
    const std::optional<QString> folder = background->captureFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(QDir(*folder).exists());
    // Retiring the current entry with setUsed(false) does not end it: the next captureFolder
    // returns the same folder.
    ASSERT_TRUE(background->setUsed(background->current()->number, false));
    EXPECT_EQ(background->captureFolder(), folder);
}

// The upload names the open examination's record id and both folders; until
// the image-transfer link exists it fails and says so.
TEST_F(BackgroundCaptureTest, AnUploadSaysItFailedWithoutTheLink)
{
    ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    const BackgroundEntry entry = *background->createEntry();
    // For a record id 7 and a subPath S, the text is UP^<7>imagesS|serverS.
    const QString expected = QStringLiteral("UP^<%1>images%2|server%2").arg(station->record().examination().id).arg(entry.subPath);
    EXPECT_EQ(background->uploadText(entry), expected);
    // With no transfer link set, upload returns its failure message.
    EXPECT_EQ(background->upload(entry.number), QStringLiteral("后台服务进程上传图像失败"));

    QStringList sent;
    background->setTransferLink([&sent](const QString& text) {
        sent << text;
        return true;
    });
    // A link that returns true makes upload report that the transfer started, and the link is
    // called once with exactly the uploadText.
    EXPECT_EQ(background->upload(entry.number), QStringLiteral("图像已开始后台上传,稍候会自动完成!"));
    EXPECT_EQ(sent, QStringList {expected});
}

TEST_F(BackgroundCaptureTest, ADownloadCopiesTheServerFolderWithoutOverwriting)
{
    const BackgroundEntry entry = *background->createEntry();
    const QString local = background->folderOf(entry.subPath);
    const QString server = station->paths().joinToLocal(QStringLiteral("server"), entry.subPath);
    const QString failure = QStringLiteral("从服务进程下载图像失败,请到初始创建此后台病人的诊室,将图像上传后,再到其它诊室下载!");
    // Fails while the server folder holds nothing.
    EXPECT_EQ(background->download(entry.number), failure);  // nothing uploaded yet

    write(server + QStringLiteral("/c1.jpg"), "server 1");
    write(server + QStringLiteral("/c2.jpg"), "server 2");
    write(server + QStringLiteral("/out/rpt1.jpg"), "report");
    write(local + QStringLiteral("/c1.jpg"), "local 1");
    // Files missing locally are copied, including those under out/, while c1.jpg already existed
    // locally and keeps its local contents.
    EXPECT_EQ(background->download(entry.number), QStringLiteral("从服务器下载图像完成!"));
    QFile kept(local + QStringLiteral("/c1.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "local 1");
    EXPECT_TRUE(QFile::exists(local + QStringLiteral("/c2.jpg")));
    EXPECT_TRUE(QFile::exists(local + QStringLiteral("/out/rpt1.jpg")));
}

}  // namespace
}  // namespace rezori
