/*
 * Covers the measurement grid and its files. MeasurementGrid reads an XML table template with
 * merged cells, writes it back as XML and CSV, and draws it as an image. measurement_files stores,
 * loads and removes an examination's grid files, taking the crop rectangle from system parameters.
 * crop_frame decides which grip a pointer hits and how a drag changes the crop rectangle inside
 * the picture.
 */
#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "report/measurement/CropFrame.h"
#include "report/measurement/MeasurementFiles.h"
#include "report/measurement/MeasurementGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Four columns: a title row of height 30 spanning all four, then "左室" spanning two rows, and the
// two lower rows have no height. The last cell holds a comma and quotes to exercise CSV quoting.
const QByteArray kHeartTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<measurementTable columns="4" font="SimSun" size="10">
  <widths>140 80 140 60</widths>
  <row height="30"><cell columns="4" bold="1" size="12" align="center">心脏测量</cell></row>
  <row><cell rows="2">左室</cell><cell>45</cell><cell>射血分数(%)</cell><cell>60</cell></row>
  <row><cell>50</cell><cell>备注</cell><cell>a,"b"</cell></row>
</measurementTable>
)";

TEST(MeasurementGridTest, TemplateReadsWithItsMergedCells)
{
    const MeasurementGrid grid = MeasurementGrid::fromXml(kHeartTemplate);
    ASSERT_EQ(grid.rowCount(), 3);
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.cell(0, 0).text, QStringLiteral("心脏测量"));
    EXPECT_EQ(grid.cell(0, 0).columnSpan, 4);
    EXPECT_TRUE(grid.cell(0, 0).bold);
    EXPECT_TRUE(grid.isCovered(0, 3));
    // Row 3 starts after the cell row 2's "左室" covers.
    EXPECT_TRUE(grid.isCovered(2, 0));
    // Because (2, 0) is covered, the third row's first cell "50" lands in column 1 and "a,\"b\""
    // in column 3.
    EXPECT_EQ(grid.cell(2, 1).text, QStringLiteral("50"));
    EXPECT_EQ(grid.cell(2, 3).text, QStringLiteral("a,\"b\""));
    EXPECT_EQ(grid.columnWidth(3), 60);
    EXPECT_EQ(grid.rowHeight(0), 30);
    // A row without a height attribute takes the default.
    EXPECT_EQ(grid.rowHeight(1), MeasurementGrid::kDefaultRowHeight);
}

TEST(MeasurementGridTest, SavedGridReadsBackTheSame)
{
    MeasurementGrid grid = MeasurementGrid::fromXml(kHeartTemplate);
    // The ampersand and angle brackets must survive escaping on the way through XML.
    grid.setText(1, 1, QStringLiteral("47 & <8>"));
    const MeasurementGrid again = MeasurementGrid::fromXml(grid.toXml());
    // Writing, reading and writing again gives identical XML, and the centred title keeps its
    // horizontal alignment.
    EXPECT_EQ(again.toXml(), grid.toXml());
    EXPECT_EQ(again.cell(1, 1).text, QStringLiteral("47 & <8>"));
    EXPECT_EQ(again.cell(0, 0).alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(MeasurementGridTest, CommaSeparatedTextQuotesWhatNeedsIt)
{
    const MeasurementGrid grid = MeasurementGrid::fromXml(kHeartTemplate);
    // Rows end in CRLF, with none after the last. Covered cells are empty fields: three after the
    // title and one before "50". The last field is quoted, with its inner quotes doubled.
    EXPECT_EQ(grid.toCsv(), QStringLiteral("心脏测量,,,\r\n左室,45,射血分数(%),60\r\n,50,备注,\"a,\"\"b\"\"\""));
}

TEST(MeasurementGridTest, FilesThatAreNoGridAreRefused)
{
    // Refused inputs: empty text, another root element, zero columns, a row with more cells than
    // columns, and a column count of 100000. Each must throw Error.
    for (const char* text : {"", "<x/>", "<measurementTable columns=\"0\"/>",
             "<measurementTable columns=\"1\"><row><cell/><cell/></row></measurementTable>",
             "<measurementTable columns=\"100000\"/>"}) {
        EXPECT_THROW(MeasurementGrid::fromXml(QByteArray(text), QStringLiteral("t.tab")), Error) << text;
    }
}

TEST(MeasurementGridTest, PictureHasTheGridsSizeAndCropsToTheRectangle)
{
    const MeasurementGrid grid = MeasurementGrid::fromXml(kHeartTemplate);
    const QImage picture = grid.render();
    // The picture is one pixel larger each way than the widths and heights add up to; 2 * 24 is
    // the two rows left at the default height.
    EXPECT_EQ(picture.size(), QSize(140 + 80 + 140 + 60 + 1, 30 + 2 * 24 + 1));
    EXPECT_EQ(picture.pixelColor(0, 10), QColor(Qt::black));  // the left line
    EXPECT_EQ(picture.pixelColor(200, 40), QColor(Qt::white));
    // A rectangle reaching past the picture is clipped to it, here cutting only the top 20 rows. A
    // rectangle wholly outside leaves the picture uncropped.
    EXPECT_EQ(cropGridPicture(picture, QRect(0, 20, 700, 300)).size(), QSize(picture.width(), picture.height() - 20));
    EXPECT_EQ(cropGridPicture(picture, QRect(5000, 5000, 10, 10)).size(), picture.size());
}

// Storing writes the three files; removing takes every one of them, so a
// printed report never shows a grid the examination no longer has.
TEST(MeasurementGridTest, ExaminationFilesComeAndGoTogether)
{
    // A config file holding only an empty root element backs the parameters used for the crop
    // rectangle.
    QTemporaryDir folder;
    const QString config = QDir(folder.path()).filePath(QStringLiteral("config.xml"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><config/>");
    file.close();
    TSystemParams params(config);
    const MeasurementGrid grid = MeasurementGrid::fromXml(kHeartTemplate);
    // storeGrid returns the CSV text it writes alongside the XML and the picture.
    const QString csv = measurement_files::storeGrid(
        folder.path(), grid, measurement_files::cropRectangle(params, QStringLiteral("心脏.tab")));
    EXPECT_EQ(csv, grid.toCsv());
    const QDir dir(folder.path());
    for (const QString& name : {measurement_files::kGridXml, measurement_files::kGridText, measurement_files::kGridPicture})
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_EQ(QImage(dir.filePath(measurement_files::kGridPicture)).size(), grid.render().size());
    // loadGrid reads the stored XML back to the same grid; after removeGrid it finds nothing.
    ASSERT_TRUE(measurement_files::loadGrid(folder.path()));
    EXPECT_EQ(measurement_files::loadGrid(folder.path())->toXml(), grid.toXml());

    measurement_files::removeGrid(folder.path());
    for (const QString& name : {measurement_files::kGridXml, measurement_files::kGridText, measurement_files::kGridPicture})
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_FALSE(measurement_files::loadGrid(folder.path()));

    // storeWordTable writes the file for non-empty text and removes it for empty text.
    measurement_files::storeWordTable(folder.path(), QStringLiteral("{\\rtf1 x}"));
    EXPECT_TRUE(QFile::exists(dir.filePath(measurement_files::kWordTable)));
    measurement_files::storeWordTable(folder.path(), {});
    EXPECT_FALSE(QFile::exists(dir.filePath(measurement_files::kWordTable)));

    // Setting this switch to "0" leaves cropRectangle with no rectangle.
    params.WriteString(QStringLiteral("/config/测量表格"), QStringLiteral("B_useGridjpgCut"), QStringLiteral("0"));
    EXPECT_FALSE(measurement_files::cropRectangle(params, QStringLiteral("心脏.tab")));
}

// The crop frame's grips and drags: edges within ten pixels resize, the
// inside moves, and the frame never leaves the picture or shrinks away.
TEST(MeasurementGridTest, CropFrameGripsAndDrags)
{
    // The frame spans x 100 to 300 and y 100 to 200.
    const QRect frame(100, 100, 200, 100);
    struct Grip {
        QPoint point;
        CropGrip grip;
    };
    // Points just outside an edge, such as x 95 or 305, or y 92 or 208, grab that edge. Corners
    // grab both edges, the inside moves, and far points grab nothing.
    for (const Grip& expected : {Grip {{95, 150}, CropGrip::Left}, Grip {{305, 150}, CropGrip::Right},
             Grip {{200, 92}, CropGrip::Top}, Grip {{200, 208}, CropGrip::Bottom}, Grip {{300, 200}, CropGrip::BottomRight},
             Grip {{100, 100}, CropGrip::TopLeft}, Grip {{200, 150}, CropGrip::Move}, Grip {{50, 50}, CropGrip::None}})
        EXPECT_EQ(crop_frame::gripAt(frame, expected.point), expected.grip)
            << expected.point.x() << "," << expected.point.y();
    EXPECT_EQ(crop_frame::hint(CropGrip::BottomRight), QStringLiteral("向右下方拖动，可同时调节宽度和高度!"));
    EXPECT_EQ(crop_frame::hint(CropGrip::Left), QStringLiteral("向左方拖动，可同时调节宽度!"));

    const QSize picture(400, 300);
    // A move of (500, -500) keeps the size and stops at the picture's right and top, x 200 and y
    // 0. The bottom-right drag adds 20 and 30. Dragging the left edge 300 left stops at 0 with the
    // right edge fixed, giving width 300. Dragging the right edge far left leaves a width of 4.
    EXPECT_EQ(crop_frame::dragged(frame, CropGrip::Move, {500, -500}, picture), QRect(200, 0, 200, 100));
    EXPECT_EQ(crop_frame::dragged(frame, CropGrip::BottomRight, {20, 30}, picture), QRect(100, 100, 220, 130));
    EXPECT_EQ(crop_frame::dragged(frame, CropGrip::Left, {-300, 0}, picture), QRect(0, 100, 300, 100));
    EXPECT_EQ(crop_frame::dragged(frame, CropGrip::Right, {-1000, 0}, picture).width(), 4);
}

}  // namespace
}  // namespace rezori
