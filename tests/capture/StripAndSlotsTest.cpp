/*
 * Checks StripAndSlots, which keeps the strip of capture thumbnails for an examination folder and
 * the numbered report slots beside it. It also covers the helpers around them: strip columns and
 * hints, reportSlotGap, centredCrop and copyToCaptureBuffer. The fixture fills a temporary folder
 * with JPEGs, loads it and waits until the thumbnails are decoded. Tests then send or drop
 * pictures between thumbnails and slots and read back file names, print captions and slot
 * pictures. Slot numbers passed to sendToSlot, dropOnSlot and put count from 1, while
 * reportSlots() is indexed from 0.
 */
#include "capture/strip/CaptureBufferCopy.h"
#include "capture/strip/CentredCrop.h"
#include "capture/strip/StripAndSlots.h"
#include "capture/strip/StripKeys.h"
#include "capture/strip/StripPlacement.h"
#include "capture/strip/ThumbnailCaptions.h"
#include "core/config/SystemParams.h"
#include "record/ReportSlotGap.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace rezori;

namespace {

QImage filled(QColor colour, QSize size = {320, 240})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// An examination folder with captures written as a Windows station would.
class StripFixture : public ::testing::Test {
protected:
    QString write(const QString& name, QColor colour)
    {
        const QString path = folder.filePath(name);
        filled(colour).save(path, "JPG", 90);
        return path;
    }

    // Loads the folder and waits until the workers have decoded every thumbnail.
    void load()
    {
        // The spy is attached before load because thumbnailsReady may already have fired by the
        // time load returns; the wait is only needed when it has not.
        QSignalSpy ready(&content.strip(), &ImageStrip::thumbnailsReady);
        content.load(folder.path());
        if (ready.isEmpty()) {
            ASSERT_TRUE(ready.wait(5000));
        }
    }

    QStringList names() const
    {
        QStringList result;
        for (int i = 0; i < content.strip().count(); ++i)
            result << QFileInfo(content.strip().at(i).path).fileName();
        return result;
    }

    QStringList printCaptions() const
    {
        QStringList result;
        for (int i = 0; i < content.strip().count(); ++i)
            result << printCaption(content.strip().at(i).printSlot);
        return result;
    }

    QTemporaryDir folder;
    TSystemParams params;
    // content is built from params, so params must stay declared before it.
    StripAndSlots content {params};
};

bool sameColour(QRgb a, QColor b)
{
    // JPEG leaves a little noise on flat colours.
    return std::abs(qRed(a) - b.red()) < 8 && std::abs(qGreen(a) - b.green()) < 8 && std::abs(qBlue(a) - b.blue()) < 8;
}

TEST(StripPlacementTest, ColumnsRoundHalvesToEvenAndThumbnailsFollowTheGrid)
{
    const struct {
        int width;
        int columns;
    } cases[] = {{500, 4}, {540, 4}, {660, 6}, {600, 5}, {119, 1}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(stripColumns(c.width), c.columns) << c.width;
    EXPECT_EQ(thumbnailRect(0, 4), QRect(0, 0, 120, 90));
    // Index 5 in four columns is row 1, column 1; cells step by 122 across and 92 down.
    EXPECT_EQ(thumbnailRect(5, 4), QRect(122, 92, 120, 90));
    // The hint counts pictures from 1. Slot 0 gives the unprinted wording, and any other slot
    // gives its number.
    EXPECT_EQ(thumbnailHint(2, 0), QStringLiteral("第 3 幅,未打印"));
    EXPECT_EQ(thumbnailHint(0, 4), QStringLiteral("第 1 幅,打印[4]"));
}

TEST_F(StripFixture, ReloadListsCapturesInNameOrderWhateverTheLetterCase)
{
    write(QStringLiteral("c2.jpg"), Qt::red);
    write(QStringLiteral("C1.JPG"), Qt::green);
    write(QStringLiteral("c10.Jpg"), Qt::blue);
    write(QStringLiteral("rpt1.jpg"), Qt::yellow);
    write(QStringLiteral("c3.bmp"), Qt::yellow);
    QDir(folder.path()).mkdir(QStringLiteral("c4.jpg"));
    QFile broken(folder.filePath(QStringLiteral("c5.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    load();
    // Names sort as text regardless of case, so c10 comes before c2. rpt1.jpg, the BMP and the
    // directory named c4.jpg are left out, but the unreadable c5.jpg is kept with a null
    // thumbnail.
    EXPECT_EQ(names(), QStringList({"C1.JPG", "c10.Jpg", "c2.jpg", "c5.jpg"}));
    EXPECT_EQ(content.stripImageCount(), 4);
    EXPECT_EQ(content.strip().at(0).thumbnail.size(), kThumbnailSize);
    EXPECT_TRUE(sameColour(content.strip().at(0).thumbnail.pixel(60, 45), Qt::green));
    EXPECT_TRUE(content.strip().at(3).thumbnail.isNull());
    // rpt1.jpg is the report picture of slot 1, not a capture.
    EXPECT_TRUE(sameColour(content.reportSlots()[0].pixel(10, 10), Qt::yellow));
}

TEST_F(StripFixture, MoreFilesThanTheCapacityRaiseItAndAFullStripRefusesCaptures)
{
    // The stored capacity of 2 is below the three files present.
    params.WriteInteger(QStringLiteral("/config/Capture"), QStringLiteral("capcont"), 2);
    for (int i = 1; i <= 3; ++i)
        write(QStringLiteral("c%1.jpg").arg(i), Qt::gray);
    load();
    // Loading raised the capacity to the file count, which leaves no room for a fourth.
    EXPECT_EQ(content.strip().capacity(), 3);
    EXPECT_TRUE(content.strip().isFull());
    EXPECT_FALSE(content.addCapture(folder.filePath(QStringLiteral("c4.jpg")), filled(Qt::red)));
    EXPECT_EQ(content.stripImageCount(), 3);
}

TEST_F(StripFixture, AnAddedCaptureIsShownFromItsPictureWithoutDecoding)
{
    load();
    QSignalSpy added(&content.strip(), &ImageStrip::added);
    const QString path = write(QStringLiteral("c1432077.jpg"), Qt::red);
    // The thumbnail is scaled from the 1920 by 1080 picture handed in, not read back from the 320
    // by 240 file.
    ASSERT_TRUE(content.addCapture(path, filled(Qt::red, {1920, 1080})));
    ASSERT_EQ(added.size(), 1);
    // In an empty strip the capture lands at index 0.
    EXPECT_EQ(added[0][0].toInt(), 0);
    EXPECT_EQ(content.strip().at(0).thumbnail.size(), kThumbnailSize);
    EXPECT_EQ(content.strip().at(0).path, path);
}

TEST_F(StripFixture, SendingToASlotLeavesOneThumbnailCaptionedForIt)
{
    write(QStringLiteral("c1.jpg"), Qt::red);
    write(QStringLiteral("c2.jpg"), Qt::blue);
    load();
    QSignalSpy changed(&content, &StripAndSlots::changed);
    ASSERT_TRUE(content.sendToSlot(0, 2));
    ASSERT_TRUE(content.sendToSlot(1, 2));
    // Only one thumbnail can carry a given slot's caption, so sending the second picture to slot 2
    // returns the first to unprinted.
    EXPECT_EQ(printCaptions(), QStringList({"未打印", "打印[2]"}));
    EXPECT_TRUE(sameColour(content.reportSlots()[1].pixel(5, 5), Qt::blue));
    EXPECT_EQ(content.reportSlots()[1].size(), QSize(320, 240));  // the full picture, not the thumbnail
    // changed fired once for each send.
    EXPECT_EQ(changed.size(), 2);

    // Sending it on to slot 5 keeps slot 2's picture; the caption follows.
    ASSERT_TRUE(content.sendToSlot(1, 5));
    EXPECT_EQ(printCaptions(), QStringList({"未打印", "打印[5]"}));
    EXPECT_FALSE(content.reportSlots()[1].isNull());
}

TEST_F(StripFixture, SendToNextFreeSlotFillsGapsFirstAndStopsWhenAllAreFilled)
{
    write(QStringLiteral("c1.jpg"), Qt::red);
    load();
    // Slots 1 and 3 are filled before the single thumbnail is sent.
    content.slotPictures().put(1, filled(Qt::white));
    content.slotPictures().put(3, filled(Qt::white));
    EXPECT_EQ(content.sendToNextFreeSlot(0), 2);
    EXPECT_EQ(content.sendToNextFreeSlot(0), 4);
    EXPECT_EQ(content.sendToNextFreeSlot(0), 5);
    EXPECT_EQ(content.sendToNextFreeSlot(0), 6);
    // Zero means every slot is filled; the caption still names the last slot the thumbnail went
    // to.
    EXPECT_EQ(content.sendToNextFreeSlot(0), 0);
    EXPECT_EQ(printCaptions(), QStringList({"打印[6]"}));
}

TEST_F(StripFixture, DraggingSlotOntoSlotMovesAndTheSaveCheckNamesTheFirstGap)
{
    write(QStringLiteral("c1.jpg"), Qt::red);
    load();
    ASSERT_TRUE(content.dropOnSlot({ImageSource::Kind::Thumbnail, 0}, 1));
    ASSERT_TRUE(content.dropOnSlot({ImageSource::Kind::Thumbnail, 0}, 3));
    // A thumbnail dropped on a slot keeps its caption; only sending names a slot.
    EXPECT_EQ(printCaptions(), QStringList({"未打印"}));
    // The message names the first empty slot that comes before a filled one; here slot 2 lies
    // between 1 and 3.
    EXPECT_EQ(reportSlotGap(content.reportSlots()),
        QStringLiteral("报告图片[2]为空,请重新选择要打印的图片,尽量不要为空!"));

    // Dropping a slot on a slot moves its picture, so slot 3 is left empty, and slots 1 and 2
    // together leave no gap.
    ASSERT_TRUE(content.dropOnSlot({ImageSource::Kind::Slot, 3}, 2));
    EXPECT_TRUE(content.reportSlots()[2].isNull());
    EXPECT_FALSE(content.reportSlots()[1].isNull());
    EXPECT_EQ(reportSlotGap(content.reportSlots()), std::nullopt);

    // Moving slot 1 onto slot 3 opens a gap at the front.
    ASSERT_TRUE(content.dropOnSlot({ImageSource::Kind::Slot, 1}, 3));
    EXPECT_EQ(reportSlotGap(content.reportSlots()),
        QStringLiteral("报告图片[1]为空,请重新选择要打印的图片,尽量不要为空!"));
    // An empty slot or the slot itself is no source.
    EXPECT_FALSE(content.dropOnSlot({ImageSource::Kind::Slot, 1}, 4));
    EXPECT_FALSE(content.dropOnSlot({ImageSource::Kind::Slot, 3}, 3));
}

TEST(CentredCropTest, CopiesTheRectangleIntoTheCentreOfAWhitePicture)
{
    // Each pixel holds its own x and y as red and green, so a copied pixel shows where it came
    // from.
    QImage picture(101, 81, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 0));
    }
    const std::optional<QImage> cropped = centredCrop(picture, QRect(10, 20, 40, 30));
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->size(), picture.size());
    // (101 − 40) / 2 = 30 and (81 − 30) / 2 = 25, truncated.
    EXPECT_EQ(cropped->pixel(30, 25), qRgb(10, 20, 0));
    // The far copied corner (69, 54) holds source pixel (49, 49): it is 39 across and 29 down from
    // both the offset and the rectangle's start.
    EXPECT_EQ(cropped->pixel(69, 54), qRgb(49, 49, 0));
    EXPECT_EQ(cropped->pixel(29, 25), qRgb(255, 255, 255));
    EXPECT_EQ(cropped->pixel(70, 54), qRgb(255, 255, 255));
    EXPECT_EQ(cropped->pixel(30, 55), qRgb(255, 255, 255));

    // Wider than the picture: (101 − 122) / 2 = −10.5 truncates toward zero to −10.
    const std::optional<QImage> wide = centredCrop(picture, QRect(0, 0, 122, 81));
    ASSERT_TRUE(wide);
    // The vertical offset is (81 − 81) / 2 = 0. Horizontally, column 0 takes source column 10, and
    // column 91 would need source column 101, which is past the picture, so it stays white.
    EXPECT_EQ(wide->pixel(0, 0), qRgb(10, 0, 0));
    EXPECT_EQ(wide->pixel(90, 80), qRgb(100, 80, 0));
    EXPECT_EQ(wide->pixel(91, 80), qRgb(255, 255, 255));
}

TEST(CentredCropTest, RefusesAnEmptyPictureOrARectangleThatDoesNotFit)
{
    const QImage picture = filled(Qt::red);
    EXPECT_FALSE(centredCrop(picture, QRect()));              // the default 0, 0, 0, 0
    EXPECT_FALSE(centredCrop(picture, QRect(0, 0, 100, 0)));
    EXPECT_FALSE(centredCrop(picture, QRect(400, 0, 50, 50)));  // wholly outside
    // A null picture is refused whatever the rectangle.
    EXPECT_FALSE(centredCrop(QImage(), QRect(0, 0, 10, 10)));
}

TEST_F(StripFixture, AutomaticCropOnDropAndItsRefusalWithTheDefaultRectangle)
{
    write(QStringLiteral("c1.jpg"), Qt::red);
    load();
    QSignalSpy refused(&content, &StripAndSlots::cropRefused);
    writeBool(params, keys::PrintCropAuto, true);
    // The default rectangle is empty: the picture goes in uncropped.
    ASSERT_TRUE(content.dropOnSlot({ImageSource::Kind::Thumbnail, 0}, 1));
    // cropRefused fires once and the picture goes in whole, so its corner is still red.
    EXPECT_EQ(refused.size(), 1);
    EXPECT_TRUE(sameColour(content.reportSlots()[0].pixel(0, 0), Qt::red));

    writeInteger(params, keys::PrintCropWidth, 100);
    writeInteger(params, keys::PrintCropHeight, 40);
    // With a 100 by 40 crop, the slot-to-slot drop is cropped and no new refusal is raised.
    ASSERT_TRUE(content.dropOnSlot({ImageSource::Kind::Slot, 1}, 2));
    EXPECT_EQ(refused.size(), 1);
    // Vertically the copy spans (240 − 40) / 2 = 100 to 139, so row 120 is inside it, while corner
    // (0, 0) is white.
    const QImage slot = content.reportSlots()[1];
    EXPECT_EQ(slot.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_TRUE(sameColour(slot.pixel(160, 120), Qt::red));  // (320 − 100) / 2 = 110 … 209
    EXPECT_EQ(slot.pixel(109, 120), qRgb(255, 255, 255));
}

TEST_F(StripFixture, DeletionMarksAreListedRestoredAndForgottenByAReload)
{
    const QString first = write(QStringLiteral("c1.jpg"), Qt::red);
    const QString second = write(QStringLiteral("c2.jpg"), Qt::blue);
    load();
    content.strip().markForDeletion(0);
    content.strip().markForDeletion(1);
    // Marked files come back as full paths, in strip order.
    EXPECT_EQ(content.filesMarkedForDeletion(), QStringList({first, second}));

    QSignalSpy restored(&content.strip(), &ImageStrip::thumbnailChanged);
    content.strip().restore(0);
    EXPECT_EQ(content.filesMarkedForDeletion(), QStringList({second}));
    // The restored thumbnail is redrawn after a delay, so its index arrives only after a wait.
    ASSERT_TRUE(restored.wait(5000));
    EXPECT_EQ(restored[0][0].toInt(), 0);

    load();
    // A reload starts with no marks.
    EXPECT_TRUE(content.filesMarkedForDeletion().isEmpty());
}

TEST_F(StripFixture, ReorderingCarriesCaptionsAndMarksWithTheThumbnail)
{
    for (const char* name : {"c1.jpg", "c2.jpg", "c3.jpg", "c4.jpg"})
        write(QString::fromLatin1(name), Qt::gray);
    load();
    ASSERT_TRUE(content.sendToSlot(0, 1));
    content.strip().markForDeletion(3);
    // move takes the item out and reinserts it at the target index, so c1 lands third, carrying
    // its slot caption.
    content.strip().move(0, 2);
    EXPECT_EQ(names(), QStringList({"c2.jpg", "c3.jpg", "c1.jpg", "c4.jpg"}));
    EXPECT_EQ(printCaptions(), QStringList({"未打印", "未打印", "打印[1]", "未打印"}));
    content.strip().move(3, 0);
    EXPECT_EQ(names(), QStringList({"c4.jpg", "c2.jpg", "c3.jpg", "c1.jpg"}));
    // The deletion mark travelled with c4 to the front.
    EXPECT_TRUE(content.strip().at(0).markedForDeletion);
    content.strip().move(0, 9);  // out of range: nothing moves
    EXPECT_EQ(names().first(), QStringLiteral("c4.jpg"));
}

TEST_F(StripFixture, SlotsLoadReportFilesAndImportAndExportPictures)
{
    // Report files are recognised in either letter case: RPT2.JPG fills slot 2, and slot 1 stays
    // empty.
    write(QStringLiteral("RPT2.JPG"), Qt::blue);
    write(QStringLiteral("rpt7.jpg"), Qt::blue);
    load();
    EXPECT_TRUE(content.reportSlots()[0].isNull());
    EXPECT_TRUE(sameColour(content.reportSlots()[1].pixel(1, 1), Qt::blue));

    ReportSlots& pictures = content.slotPictures();
    const QString exported = pictures.exportPicture(2, folder.filePath(QStringLiteral("out")));
    // Without an extension, .jpg is appended; an extension that is given is kept as written.
    EXPECT_EQ(exported, folder.filePath(QStringLiteral("out.jpg")));
    EXPECT_EQ(pictures.exportPicture(2, folder.filePath(QStringLiteral("again.JPG"))), folder.filePath(QStringLiteral("again.JPG")));
    // Exporting an empty slot writes nothing and returns an empty path.
    EXPECT_TRUE(pictures.exportPicture(1, folder.filePath(QStringLiteral("empty"))).isEmpty());

    ASSERT_TRUE(pictures.importPicture(6, exported));
    EXPECT_TRUE(sameColour(content.reportSlots()[5].pixel(1, 1), Qt::blue));
    const QString bmp = folder.filePath(QStringLiteral("scan.bmp"));
    filled(Qt::green).save(bmp, "BMP");
    // A BMP is accepted as well. The missing file is refused, so slot 1 keeps the green picture.
    ASSERT_TRUE(pictures.importPicture(1, bmp));
    EXPECT_FALSE(pictures.importPicture(1, folder.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_TRUE(sameColour(content.reportSlots()[0].pixel(1, 1), Qt::green));

    content.clear();
    EXPECT_EQ(content.stripImageCount(), 0);
    // clear empties the strip and every slot, leaving no gap to report.
    EXPECT_EQ(reportSlotGap(content.reportSlots()), std::nullopt);
    EXPECT_TRUE(content.reportSlots()[1].isNull());
}

TEST_F(StripFixture, ACopyToTheCaptureBufferIsNamedByTheSecondAndNeverOverwrites)
{
    const QString capture = write(QStringLiteral("c1.jpg"), Qt::red);
    QTemporaryDir station;
    const QString copy = copyToCaptureBuffer(capture, station.path(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The copy goes under houtaiCap in the station folder and is named by its date and time to the
    // second.
    EXPECT_EQ(copy, QDir(station.path()).filePath(QStringLiteral("houtaiCap/c20240305140709.jpg")));
    QFile a(capture), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The copy matches the capture byte for byte.
    EXPECT_EQ(a.readAll(), b.readAll());
    const QString second = write(QStringLiteral("c2.jpg"), Qt::green);
    // That second's name is already taken, so the copy moves on one second to 14:07:10 instead of
    // overwriting.
    EXPECT_EQ(copyToCaptureBuffer(second, station.path(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
        QDir(station.path()).filePath(QStringLiteral("houtaiCap/c20240305140710.jpg")));
    EXPECT_TRUE(sameColour(QImage(copy).pixel(1, 1), Qt::red));
    // A missing source gives an empty path.
    EXPECT_TRUE(copyToCaptureBuffer(folder.filePath(QStringLiteral("missing.jpg")), station.path(), QDateTime::currentDateTime()).isEmpty());
}

}  // namespace
