/*
 * Checks writeSpreadsheet, which streams rows from a SpreadsheetRowSource into one sheet of an
 * .xlsx file. Each test reads the result back by running the external unzip tool to extract XML
 * members and parsing them with pugixml through the Workbook helper. The tests cover cell types
 * and number formats by column kind, the progress callback and cancelling, failure on an
 * unwritable path, and the stop at the sheet's last row. Failure and cancel must leave no stray or
 * partial files.
 */
#include "output/spreadsheet/SpreadsheetExport.h"
#include "TestFiles.h"
#include "core/Error.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <utility>

namespace rezori {
namespace {

// One member of the written workbook, as `unzip` reads it.
QByteArray unzipped(const QString& workbook, const QString& member)
{
    QProcess unzip;
    // "-p" writes the member to standard output; a missing member or a failed run gives an empty
    // array.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, member});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return{};
    return unzip.readAllStandardOutput();
}

class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        const QByteArray sheet = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QByteArray styles = unzipped(path, QStringLiteral("xl/styles.xml"));
        // An empty buffer has no root element and does not load, so a member unzip could not give
        // makes parsed() false.
        parsed_ = sheet_.load_buffer(sheet.constData(), sheet.size())
            && styles_.load_buffer(styles.constData(), styles.size());
    }
    bool parsed() const { return parsed_; }

    pugi::xml_node cell(const char* reference) const
    {
        // A cell is looked up by its "r" reference; a cell that was not written gives an empty
        // node, whose text and attributes then read as empty.
        return sheet_.select_node((std::string("//c[@r='") + reference + "']").c_str()).node();
    }

    // A cell's text: inline (as constant-memory mode writes it) or its value.
    QString text(const char* reference) const
    {
        const pugi::xml_node c = cell(reference);
        const pugi::xml_node inlined = c.child("is").child("t");
        // Inline strings keep their text under is/t; numbers and dates keep it in v.
        return QString::fromUtf8(inlined ? inlined.text().get() : c.child("v").text().get());
    }

    // Numbers and dates carry no "t" attribute, so an empty result means a numeric cell.
    QString type(const char* reference) const { return QString::fromUtf8(cell(reference).attribute("t").value()); }

    // The number format of a cell's style.
    QString format(const char* reference) const
    {
        // A cell without an "s" attribute reads as style 0.
        const int style = cell(reference).attribute("s").as_int();
        const pugi::xml_node xf
            = styles_.select_nodes("/styleSheet/cellXfs/xf")[static_cast<std::size_t>(style)].node();
        const std::string id = xf.attribute("numFmtId").value();
        return QString::fromUtf8(styles_.select_node(("/styleSheet/numFmts/numFmt[@numFmtId='" + id + "']").c_str())
                                     .node()
                                     .attribute("formatCode")
                                     .value());
    }

private:
    pugi::xml_document sheet_;
    pugi::xml_document styles_;
    bool parsed_ = false;
};

SpreadsheetRowSource rowsOf(std::vector<QVariantList> rows)
{
    // The rows are moved into the lambda, and next counts how many were handed out; once all are
    // given, every further call returns false.
    return [rows = std::move(rows), next = std::size_t{0}](QVariantList& row) mutable {
        if (next == rows.size())
            return false;
        row = rows[next++];
        return true;
    };
}

// Five columns: three of them are text, one a date-time and one a number, so each kind is covered
// by the rows below.
const std::vector<SpreadsheetColumn> kColumns{{QStringLiteral("超声号"), SpreadsheetColumnKind::Text},
    {QStringLiteral("姓名"), SpreadsheetColumnKind::Text},
    {QStringLiteral("检查日期"), SpreadsheetColumnKind::DateTime},
    {QStringLiteral("收费"), SpreadsheetColumnKind::Number}, {QStringLiteral("诊断结论"), SpreadsheetColumnKind::Text}};

double excelDay(const QDateTime& time)
{
    // A spreadsheet date serial: whole days since the spreadsheet day zero, plus the elapsed part
    // of the day; for example, 12:00 adds 43200000 / 86400000 = 0.5.
    return QDate(1899, 12, 30).daysTo(time.date()) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

TEST(SpreadsheetExport, WritesTitlesTextsDatesNumbersAndEmptyCells)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("病人列表.xlsx"));
    const QDateTime examined(QDate(2026, 12, 1), QTime(10, 20, 30));
    std::vector<std::pair<qint64, qint64>> progress;
    const SpreadsheetExportResult result = writeSpreadsheet(path, kColumns,
        rowsOf({
            {"0012", QStringLiteral("张三"), examined, 120.5, QVariant()},
            {"0013", QStringLiteral("李四"), "2026-12-02 00:00:00", "88.0000", ""},
            {"0014", QStringLiteral("王五"), "不详", "免费", QStringLiteral("肝脏<大小>正常 & 回声均匀\x01")},
        }),
        3, [&](qint64 written, qint64 total) {
            // The callback is called once per row with the rows written so far and the total
            // passed in (3); returning true lets the export go on.
            progress.emplace_back(written, total);
            return true;
        });
    EXPECT_EQ(result.rowsWritten, 3);
    EXPECT_FALSE(result.cancelled);
    EXPECT_FALSE(result.sheetFull);
    EXPECT_EQ(progress, (std::vector<std::pair<qint64, qint64>>{{1, 3}, {2, 3}, {3, 3}}));
    // Only the finished workbook is in the folder: no hidden or temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("病人列表.xlsx")});

    const Workbook workbook(path);
    ASSERT_TRUE(workbook.parsed());
    EXPECT_EQ(workbook.text("A1"), QStringLiteral("超声号"));
    EXPECT_EQ(workbook.text("E1"), QStringLiteral("诊断结论"));
    // Texts stay texts, leading zeros and all.
    EXPECT_EQ(workbook.type("A2"), QStringLiteral("inlineStr"));
    EXPECT_EQ(workbook.text("A2"), QStringLiteral("0012"));
    EXPECT_EQ(workbook.text("B2"), QStringLiteral("张三"));
    // Dates are Excel dates, the date alone at midnight.
    EXPECT_EQ(workbook.type("C2"), QString());
    EXPECT_NEAR(workbook.text("C2").toDouble(), excelDay(examined), 1e-6);
    EXPECT_EQ(workbook.format("C2"), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    // A time at midnight gets the date-only format, while a time of day keeps the full date-time
    // format.
    EXPECT_EQ(workbook.text("C3").toDouble(), excelDay(QDateTime(QDate(2026, 12, 2), QTime(0, 0))));
    EXPECT_EQ(workbook.format("C3"), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(workbook.type("D2"), QString());
    EXPECT_EQ(workbook.text("D2").toDouble(), 120.5);
    // The string "88.0000" in a number column is written as the number 88.
    EXPECT_EQ(workbook.text("D3").toDouble(), 88);
    // Empty values leave no cell.
    EXPECT_TRUE(workbook.cell("E2").empty());
    EXPECT_TRUE(workbook.cell("E3").empty());
    // What a date or number column cannot read as such is kept as text.
    EXPECT_EQ(workbook.type("C4"), QStringLiteral("inlineStr"));
    EXPECT_EQ(workbook.text("C4"), QStringLiteral("不详"));
    EXPECT_EQ(workbook.text("D4"), QStringLiteral("免费"));
    // Markup and control characters in a text keep the sheet readable.
    EXPECT_TRUE(workbook.text("E4").startsWith(QStringLiteral("肝脏<大小>正常 & 回声均匀")));
}

TEST(SpreadsheetExport, FailureAndCancelLeaveNoPartialFile)
{
    const QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("没有的文件夹/病人列表.xlsx"));
    try {
        writeSpreadsheet(missing, kColumns, rowsOf({{"0012"}}));
        FAIL() << "no error for a missing folder";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), ErrorCode::FileUnwritable);
        EXPECT_TRUE(error.message().contains(missing)) << qPrintable(error.message());
    }
    // The failed export must not create the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("没有的文件夹"))));

    // A cancelled export keeps the file it would have replaced, and nothing stays open.
    const auto openFiles = [] {
        // Counts the process's open descriptors by listing /proc/self/fd, so a file left open by a
        // cancelled export shows up as a larger count.
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    };
    const qsizetype openBefore = openFiles();
    const QString existing = folder.filePath(QStringLiteral("旧.xlsx"));
    test::writeFile(existing, "old");
    const SpreadsheetExportResult result = writeSpreadsheet(
        existing, kColumns, rowsOf({{"1"}, {"2"}, {"3"}}), 3, [](qint64 written, qint64) { return written < 2; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.rowsWritten, 2);
    // The replaced file keeps its old bytes, because a cancelled export never takes its place.
    EXPECT_EQ(test::readFile(existing), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("旧.xlsx")});
    EXPECT_EQ(openFiles(), openBefore);
}

TEST(SpreadsheetExport, StopsAtTheSheetsLastRow)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("full.xlsx"));
    qint64 offered = 0;
    const SpreadsheetExportResult result
        = writeSpreadsheet(path, {{QStringLiteral("n"), SpreadsheetColumnKind::Number}}, [&](QVariantList& row) {
              row = {++offered};
              return true;
          });
    EXPECT_TRUE(result.sheetFull);
    // Row 1 holds the column title, so one row fewer than the sheet's 1048576 rows holds data.
    EXPECT_EQ(result.rowsWritten, kSpreadsheetMaxRows - 1);
    const QByteArray sheet = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:A1048576\"/>"));
    // The last sheet row holds the 1048575th value offered, one behind its row number because of
    // the title row.
    EXPECT_TRUE(sheet.contains("<c r=\"A1048576\"><v>1048575</v></c>"));
}

}  // namespace
}  // namespace rezori
