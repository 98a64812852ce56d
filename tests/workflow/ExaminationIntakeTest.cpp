/*
 * Tests how ExaminationIntake takes pictures from a station's background capture buffer into the
 * open examination's folder and its image strip. SetUp makes a SQLite scratch database and a
 * station, attaches an ExaminationRoom to the station's record, and builds the intake on that room
 * and a StripAndSlots content. It then fills the houtaiCap buffer folder with three small red
 * JPEGs. Tests open an examination only when they need one, call takeFromBuffer with sources, a
 * flag and an optional progress callback, and then compare the buffer with the examination folder.
 */
#include "workflow/capture/ExaminationIntake.h"
#include "capture/background/CaptureBuffer.h"
#include "capture/strip/StripAndSlots.h"
#include "workflow/ExaminationRoom.h"

#include "record/RecordFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// The capture buffer of a station and its open examination.
class ExaminationIntakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = std::make_unique<test::Station>(database, QStringLiteral("B超1"), QStringLiteral("张医生"));
        content = std::make_unique<StripAndSlots>(station->params());
        room.attach(&station->record());
        intake = std::make_unique<ExaminationIntake>(room, *content);
        buffer = std::make_unique<CaptureBuffer>(QDir(station->folder()).filePath(QStringLiteral("houtaiCap")));
        QDir().mkpath(buffer->folder());
        // The names start with c, so copies in the examination folder match the c*.jpg pattern
        // that capturesOfExamination counts.
        for (const char* name : {"c20240506143207001.jpg", "c20240506143207002.jpg", "c20240506143207003.jpg"}) {
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(Qt::red);
            picture.save(QDir(buffer->folder()).filePath(QString::fromLatin1(name)));
        }
    }

    QStringList capturesOfExamination() const
    {
        return QDir(station->record().examination().imageFolder).entryList({QStringLiteral("c*.jpg")}, QDir::Files);
    }

    // database is declared before station, and room before intake, so each is built before the
    // member built on it and destroyed after it.
    test::ScratchDatabase database {DatabaseEngine::Sqlite};
    std::unique_ptr<test::Station> station;
    std::unique_ptr<StripAndSlots> content;
    ExaminationRoom room;
    std::unique_ptr<ExaminationIntake> intake;
    std::unique_ptr<CaptureBuffer> buffer;
};

TEST_F(ExaminationIntakeTest, NothingIsTakenWithoutAnOpenExamination)
{
    // With no examination open, the call returns the no-examination message and all three sources
    // stay in the buffer, even though the flag is true.
    const ExaminationIntake::Result result = intake->takeFromBuffer(*buffer, buffer->images(), true);
    EXPECT_EQ(result.message, QString::fromUtf8(intake_messages::kNoExamination));
    EXPECT_EQ(buffer->images().size(), 3);
}

TEST_F(ExaminationIntakeTest, LoadingKeepsOrDeletesTheCopiedSourcesOnly)
{
    ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    // The strip is loaded from the new examination's folder before intake, so its count reflects
    // only what intake adds.
    content->load(station->record().examination().imageFolder);
    const QStringList images = buffer->images();

    std::vector<int> progress;
    const ExaminationIntake::Result kept
        = intake->takeFromBuffer(*buffer, {images[0]}, false, [&progress](int done) { progress.push_back(done); });
    EXPECT_TRUE(kept.message.isEmpty());
    EXPECT_EQ(progress, std::vector<int> {1});
    // With false, the source stays: the buffer is unchanged, while the examination gains one
    // capture and the strip gains one image.
    EXPECT_EQ(buffer->images(), images);
    EXPECT_EQ(capturesOfExamination().size(), 1);
    EXPECT_EQ(content->stripImageCount(), 1);

    // A source that cannot be copied stays in the buffer; the others go.
    const QString unreadable = QDir(buffer->folder()).filePath(QStringLiteral("c-vanished.jpg"));
    // The missing file is named in the message and is not counted as copied; only the two copied
    // sources leave the buffer, which keeps images[0] from the first call, and the folder now
    // holds 1 + 2 captures.
    const ExaminationIntake::Result moved = intake->takeFromBuffer(*buffer, {images[1], unreadable, images[2]}, true);
    EXPECT_TRUE(moved.message.contains(QStringLiteral("c-vanished.jpg")));
    EXPECT_EQ(moved.copies.copied.size(), 2);
    EXPECT_EQ(buffer->images(), QStringList {images[0]});
    EXPECT_EQ(capturesOfExamination().size(), 3);
}

TEST_F(ExaminationIntakeTest, TheBufferDeletesOnlyItsOwnFiles)
{
    const QString outside = QDir(station->folder()).filePath(QStringLiteral("c1.jpg"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList images = buffer->images();
    // remove returns the paths it left alone: the file outside the buffer folder comes back and
    // stays on disk, while the buffer's own file is deleted.
    EXPECT_EQ(buffer->remove({images[0], outside}), QStringList {outside});
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(buffer->images().size(), 2);
}

}  // namespace
}  // namespace rezori
