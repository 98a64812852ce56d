/*
 * Checks the steps a still capture is filed through. writeStill saves a cut of a frame as a JPEG
 * under a free capture name. CaptureNameGenerator forms and recognises those names, and
 * temporaryTwin gives the temporary path that occupies a name while a capture is written.
 * fitCutToFrame fits a stored cut to the frame. The writer tests give the generator a scripted
 * list of draws and a clock fixed at 14:32:07, so every expected name is known; they check the
 * folder contents, the decoded pixels and, through a small marker reader, the encoder settings
 * written into the JPEG.
 */
#include "capture/still/CaptureName.h"
#include "capture/still/ImageCut.h"
#include "capture/still/StillWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// A frame of four coloured quarters, so a cut shows where it was taken.
QImage quarteredFrame(QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    // Red, green, blue and yellow quarters meet at (w, h); for 64 by 48 that point is (32, 24).
    const int w = size.width() / 2, h = size.height() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            frame.setPixel(x, y, y < h ? (x < w ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                       : (x < w ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return frame;
}

bool near(QRgb actual, QRgb expected)
{
    // Each channel may differ by up to 23, which allows for JPEG loss on flat colours.
    return std::abs(qRed(actual) - qRed(expected)) < 24 && std::abs(qGreen(actual) - qGreen(expected)) < 24
        && std::abs(qBlue(actual) - qBlue(expected)) < 24;
}

// The quantisation tables a baseline encoder writes at quality 90: the
// example tables of the JPEG standard scaled by 20 %, in zig-zag order.
constexpr std::array<int, 64> kLuminance {16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13,
    16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81,
    104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominance {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26,
    56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
constexpr std::array<int, 64> kZigZag {0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40,
    48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58,
    59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

std::array<int, 64> atQuality90(const std::array<int, 64>& natural)
{
    std::array<int, 64> zigZag {};
    for (int k = 0; k < 64; ++k)
        zigZag[k] = std::clamp((natural[kZigZag[k]] * 20 + 50) / 100, 1, 255);
    return zigZag;
}

struct JpegMarkers {
    std::vector<int> frameMarkers;  // SOFn found
    int components = 0;
    std::map<int, std::array<int, 64>> tables;  // by table number
};

JpegMarkers readMarkers(const QByteArray& jpeg)
{
    JpegMarkers found;
    const auto byte = [&](qsizetype i) { return int(uchar(jpeg.at(i))); };
    // Each segment after the two-byte start is FF, a marker byte and a big-endian length that
    // counts itself but not the marker.
    qsizetype i = 2;  // after SOI
    while (i + 4 <= jpeg.size() && byte(i) == 0xFF) {
        const int marker = byte(i + 1);
        const int length = byte(i + 2) << 8 | byte(i + 3);
        const qsizetype body = i + 4;
        // These are the frame-header markers; C4, C8 and CC share the range but are left out.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            found.frameMarkers.push_back(marker);
            // The component count follows precision (1 byte), height (2) and width (2) in the
            // frame header.
            found.components = byte(body + 5);
        }
        // Each table takes 65 bytes: one byte whose low four bits give its number, then 64 values.
        // The loop runs to the segment's end at i + 2 + length.
        if (marker == 0xDB)
            for (qsizetype t = body; t < i + 2 + length; t += 65)
                for (int k = 0; k < 64; ++k)
                    found.tables[byte(t) & 0x0F][k] = byte(t + 1 + k);
        // Entropy-coded data follows the start of scan and cannot be walked by segment lengths, so
        // reading stops there.
        if (marker == 0xDA)
            break;
        i += 2 + length;
    }
    return found;
}

class StillWriterTest : public ::testing::Test {
protected:
    QString examinationFolder() const { return folder_.filePath(QStringLiteral("cs/2024/05/06/1432071234")); }

    QTemporaryDir folder_;
    std::vector<int> draws_;
    // Each draw takes the front number and drops it unless it is the last, which then repeats for
    // every later draw.
    CaptureNameGenerator names_ {[this] {
                                     const int next = draws_.front();
                                     if (draws_.size() > 1)
                                         draws_.erase(draws_.begin());
                                     return next;
                                 },
        [] { return QTime(14, 32, 7); }};
};

TEST_F(StillWriterTest, FilesTheCutAsABaselineColourJpegOfQuality90)
{
    draws_ = {7};
    // The cut (16, 12, 32, 24) is centred on the point where the quarters meet, so each quarter of
    // the filed picture keeps its colour.
    const StillFile file = writeStill(quarteredFrame({64, 48}), QRect(16, 12, 32, 24), examinationFolder(), names_);

    ASSERT_TRUE(file) << file.failure.toStdString();
    // The name is c, then the time as hhmmss, then the drawn number: 143207 and 7 give
    // c1432077.jpg.
    EXPECT_EQ(file.path, QDir(examinationFolder()).filePath(QStringLiteral("c1432077.jpg")));
    EXPECT_EQ(QDir(examinationFolder()).entryList(QDir::Files | QDir::Hidden), QStringList {"c1432077.jpg"});

    const QImage decoded(file.path);
    ASSERT_EQ(decoded.size(), QSize(32, 24));
    // Pixel (4, 3) of the cut is frame pixel (20, 15), in the red quarter; (27, 3) is frame pixel
    // (43, 15), in the green one.
    EXPECT_TRUE(near(decoded.pixel(4, 3), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(decoded.pixel(27, 3), qRgb(0, 255, 0)));
    EXPECT_TRUE(near(decoded.pixel(4, 20), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(decoded.pixel(27, 20), qRgb(255, 255, 0)));

    QFile jpeg(file.path);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const JpegMarkers markers = readMarkers(jpeg.readAll());
    EXPECT_EQ(markers.frameMarkers, std::vector<int> {0xC0});  // baseline, not progressive
    EXPECT_EQ(markers.components, 3);
    ASSERT_EQ(markers.tables.size(), 2u);
    // There must be exactly tables 0 and 1, and each must equal the matching scaled table in
    // zig-zag order.
    EXPECT_EQ(markers.tables.at(0), atQuality90(kLuminance));
    EXPECT_EQ(markers.tables.at(1), atQuality90(kChrominance));
}

TEST_F(StillWriterTest, ATakenNameIsDrawnAgainAndNeverOverwritten)
{
    // The first write takes 5. The second draws 5 twice, finds it taken both times, and then takes
    // 6.
    draws_ = {5, 5, 5, 6};
    const StillFile first = writeStill(quarteredFrame({64, 48}), QRect(0, 0, 64, 48), examinationFolder(), names_);
    const StillFile second = writeStill(quarteredFrame({32, 24}), QRect(0, 0, 32, 24), examinationFolder(), names_);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("c1432075.jpg"));
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("c1432076.jpg"));

    // A source that keeps repeating itself gives up rather than write over.
    draws_ = {5};
    const StillFile third = writeStill(quarteredFrame({16, 16}), QRect(0, 0, 16, 16), examinationFolder(), names_);
    // Every draw now gives 5, which is taken, so the writer stops with a failure message. The
    // first file keeps its 64 by 48 picture and no extra file is left behind.
    EXPECT_FALSE(third);
    EXPECT_FALSE(third.failure.isEmpty());
    EXPECT_EQ(QImage(first.path).size(), QSize(64, 48));
    EXPECT_EQ(QDir(examinationFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Another station (or user of the shared store) took the drawn name after
// it was found free: its temporary file is there, here as a link to a file
// elsewhere. The capture neither writes through it nor renames it, and takes
// the next name.
TEST_F(StillWriterTest, ATemporaryFileThatAppearsIsNeverWrittenInto)
{
    ASSERT_TRUE(QDir().mkpath(examinationFolder()));
    const QString elsewhere = folder_.filePath(QStringLiteral("elsewhere.jpg"));
    const QString taken = temporaryTwin(QDir(examinationFolder()).filePath(QStringLiteral("c1432075.jpg")));
    // The link's target does not exist, so writing through the link would create elsewhere.jpg.
    ASSERT_TRUE(QFile::link(elsewhere, taken));

    draws_ = {5, 6};
    // Because its temporary twin is present, draw 5 counts as taken and draw 6 is used.
    const StillFile file = writeStill(quarteredFrame({32, 24}), QRect(0, 0, 32, 24), examinationFolder(), names_);
    ASSERT_TRUE(file) << file.failure.toStdString();
    EXPECT_EQ(QFileInfo(file.path).fileName(), QStringLiteral("c1432076.jpg"));
    EXPECT_FALSE(QFileInfo(file.path).isSymLink());
    EXPECT_EQ(QImage(file.path).size(), QSize(32, 24));
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    // The link itself is left in place, still pointing at its target.
    EXPECT_EQ(QFileInfo(taken).symLinkTarget(), elsewhere);
}

// A station killed while writing leaves its temporary twin; the next
// capture into the folder removes it once it is old, and leaves a twin
// another station may be writing right now.
TEST_F(StillWriterTest, AStaleTemporaryTwinGoesWithTheNextCapture)
{
    ASSERT_TRUE(QDir().mkpath(examinationFolder()));
    const QDir folder(examinationFolder());
    // Each twin gets a truncated JPEG start and a modification time set the given number of
    // seconds back.
    auto twin = [&](const char* name, qint64 secondsOld) {
        const QString path = temporaryTwin(folder.filePath(QString::fromLatin1(name)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8 cut short");
        file.flush();
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsOld), QFileDevice::FileModificationTime));
        return path;
    };
    const QString stale = twin("c0910001.jpg", kStaleTwinSeconds + 60);
    // This twin belongs to a different name from the one drawn, so only its age decides whether it
    // goes.
    const QString writing = twin("c1432074.jpg", 1);

    draws_ = {5};
    ASSERT_TRUE(writeStill(quarteredFrame({32, 24}), QRect(0, 0, 32, 24), examinationFolder(), names_));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(writing));
}

TEST(CaptureName, FormsTimeAndNumberWithoutLeadingZeros)
{
    // Hour, minute and second are always two digits each. The number follows with no padding, so
    // 9998 makes the name longer and 0 stays one digit.
    EXPECT_EQ(CaptureNameGenerator::nameFor(QTime(14, 32, 7), 7), QStringLiteral("c1432077.jpg"));
    EXPECT_EQ(CaptureNameGenerator::nameFor(QTime(14, 32, 5), 9998), QStringLiteral("c1432059998.jpg"));
    EXPECT_EQ(CaptureNameGenerator::nameFor(QTime(9, 5, 0), 0), QStringLiteral("c0905000.jpg"));
    // Recognition ignores letter case, and it rejects report files and the temporary twin of a
    // capture name.
    EXPECT_TRUE(CaptureNameGenerator::isCaptureName(QStringLiteral("C1.JPG")));
    EXPECT_FALSE(CaptureNameGenerator::isCaptureName(QStringLiteral("rpt1.jpg")));
    EXPECT_FALSE(CaptureNameGenerator::isCaptureName(QFileInfo(temporaryTwin(QStringLiteral("/x/c1.jpg"))).fileName()));
}

TEST(CaptureName, TheRunsOwnGeneratorStaysInRange)
{
    QTemporaryDir folder;
    CaptureNameGenerator names;
    for (int i = 0; i < 200; ++i) {
        const QString name = names.freeName(folder.path()).value();
        // The number sits between the 7 characters of c plus hhmmss and the 4 characters of .jpg.
        const int number = name.mid(7, name.size() - 11).toInt();
        EXPECT_GE(number, 0);
        EXPECT_LE(number, 9998);
    }
}

TEST(ImageCut, ZeroOrOutOfFrameRectanglesAreClampedToTheFrame)
{
    struct Case {
        QRect stored;
        QRect expected;
        bool clamped;
    };
    const QSize frame(720, 576);
    // Each axis is fitted on its own. A zero size takes the whole frame from 0, and a start beyond
    // the frame falls back to the whole frame. A negative start is moved to 0 and an overhang is
    // trimmed: 700 + 100 is cut at 720 to width 20, and 500 + 100 at 576 to height 76.
    const Case cases[] = {
        {{0, 0, 768, 0}, {0, 0, 720, 576}, true},  // the stored default
        {{10, 8, 320, 240}, {10, 8, 320, 240}, false},
        {{0, 0, 720, 576}, {0, 0, 720, 576}, false},
        {{700, 500, 100, 100}, {700, 500, 20, 76}, true},
        {{-10, -10, 50, 50}, {0, 0, 40, 40}, true},
        {{800, 600, 10, 10}, {0, 0, 720, 576}, true},
        {{100, 50, 0, 200}, {0, 50, 720, 200}, true},
    };
    for (const Case& c : cases) {
        const FittedCut fitted = fitCutToFrame(c.stored, frame);
        EXPECT_EQ(fitted.rect, c.expected) << c.stored.x() << "," << c.stored.y();
        EXPECT_EQ(fitted.clamped, c.clamped) << c.stored.x() << "," << c.stored.y();
    }
}

}  // namespace
}  // namespace rezori
