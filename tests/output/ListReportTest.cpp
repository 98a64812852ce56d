/*
 * Checks list printing. prepareCaseList fills the station's case-list layout, or a built-in one,
 * with search rows, and prepareListReport does the same for any layout. Both give a PreparedReport
 * of pages of positioned items together with the number of rows printed. The helpers find prepared
 * items by object name, so a repeated data object yields one item per row. Rows come from ListRows
 * and caseListRows, which take column names, a row count and a function giving the values of row n
 * counted from 0. Rects are in the units renderPage draws at 96 dpi.
 */
#include "TestFiles.h"
#include "output/layout/Fr3Reader.h"
#include "output/layout/PageRenderer.h"
#include "output/layout/ReportPreparer.h"
#include "output/list/CaseListReport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// A fixed time, so the print date always reads 2026-12-13.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30));
// Used as the program directory, so the layouts shipped under it are loaded.
const QString kProgramDirectory = QStringLiteral(REZORI_SOURCE_DATA_DIR "/");

// Collects every item on the page whose object has that name, in the page's item order; the result
// is empty when there is none.
std::vector<const PreparedItem*> itemsOn(const PreparedPage& page, const QString& name)
{
    std::vector<const PreparedItem*> items;
    for (const PreparedItem& item : page.items)
        if (item.object.name == name)
            items.push_back(&item);
    return items;
}

// Gives the first such item or nullptr, so a test can also check that an object is absent from a
// page.
const PreparedItem* itemOn(const PreparedPage& page, const QString& name)
{
    const auto items = itemsOn(page, name);
    return items.empty() ? nullptr : items.front();
}

// The texts of an object over all pages, in page order.
QStringList textsOf(const PreparedReport& report, const QString& name)
{
    QStringList texts;
    for (const PreparedPage& page : report.pages)
        for (const PreparedItem* item : itemsOn(page, name))
            texts.append(item->object.text);
    return texts;
}

// Column names in the order caseRow gives its values; the two lists must keep the same length and
// order.
const QStringList kCaseColumns{"csid", "name", "sex", "age", "ageunit", "patientsource", "songjianpart", "jianchapart",
    "baogaoriqi", "jianchadoc", "baogaodoc", "jianchajielun", "money"};

// A row as the search gives it: dates as date-times, numbers as numbers, nulls.
QVariantList caseRow(int n, const QString& conclusion = QStringLiteral("未见异常"))
{
    // Row n has the number US plus n padded to four digits (5 gives US0005), age 20 + n, a null
    // jianchapart, and a report date-time of 2026-12-01 10:20.
    return{QStringLiteral("US%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("病人%1").arg(n),
        QStringLiteral("女"), 20 + n, QStringLiteral("岁"), QStringLiteral("门诊"), QStringLiteral("内科"),
        QVariant(QMetaType::fromType<QString>()), QDateTime(QDate(2026, 12, 1), QTime(10, 20)),
        QStringLiteral("李医生"), QStringLiteral("王医生"), conclusion, QStringLiteral("120.00")};
}

ListRows caseRows(int count)
{
    // The callback is given the row index from 0, so the rows are numbered from 1.
    return caseListRows(kCaseColumns, count, [](int row) { return caseRow(row + 1); });
}

TEST(CaseListReport, PrintsEachRowInOrderThroughTheShippedLayout)
{
    EXPECT_FALSE(loadCaseListLayout(kProgramDirectory).builtIn);
    QStringList longConclusion;
    for (int i = 0; i < 12; ++i)
        longConclusion.append(QStringLiteral("肝内多发低回声结节，边界清楚"));
    // The second row's conclusion repeats one phrase 12 times, which is long enough to wrap over
    // several lines.
    const std::vector<QVariantList> rows{caseRow(1), caseRow(2, longConclusion.join(QString())), caseRow(3)};
    const PreparedList list = prepareCaseList(kProgramDirectory,
        caseListRows(kCaseColumns, 3, [&rows](int row) { return rows[static_cast<std::size_t>(row)]; }), kNow);

    EXPECT_EQ(list.rowsPrinted, 3);
    ASSERT_EQ(list.report.pages.size(), 1u);
    const PreparedPage& page = list.report.pages[0];
    EXPECT_EQ(page.paperMm, QSizeF(297, 210));
    EXPECT_EQ(itemOn(page, "MemoTitle")->object.text, QStringLiteral("病人列表"));
    EXPECT_EQ(itemOn(page, "MemoPrintDate")->object.text, QStringLiteral("打印日期: 2026-12-13"));
    EXPECT_EQ(itemOn(page, "Titlejianchajielun")->object.text, QStringLiteral("诊断结论"));
    EXPECT_EQ(textsOf(list.report, "dbcsid"), (QStringList{"US0001", "US0002", "US0003"}));
    EXPECT_EQ(textsOf(list.report, "dbname"), (QStringList{"病人1", "病人2", "病人3"}));
    // The age prints joined to its unit (21岁), the date-time prints as a date only, and the null
    // column prints as empty text.
    EXPECT_EQ(textsOf(list.report, "dbage").first(), QStringLiteral("21岁"));
    EXPECT_EQ(textsOf(list.report, "dbbaogaoriqi").first(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(textsOf(list.report, "dbjianchapart").first(), QString());
    EXPECT_EQ(textsOf(list.report, "dbmoney").first(), QStringLiteral("120.00"));
    EXPECT_EQ(itemOn(page, "MemoCount")->object.text, QStringLiteral("共 3 条记录"));
    EXPECT_EQ(itemOn(page, "MemoPage")->object.text, QStringLiteral("第 1 页 共 1 页"));

    // The long conclusion makes its row taller; the row's other cells follow
    // it and the next row starts below it.
    const auto conclusions = itemsOn(page, "dbjianchajielun");
    const auto numbers = itemsOn(page, "dbcsid");
    ASSERT_EQ(conclusions.size(), 3u);
    // That row is more than twice as tall as a one-line row, and its other cells take the same
    // height.
    EXPECT_GT(conclusions[1]->object.rect.height(), 2 * conclusions[0]->object.rect.height());
    EXPECT_NEAR(numbers[1]->object.rect.height(), conclusions[1]->object.rect.height(), 0.01);
    EXPECT_NEAR(numbers[2]->object.rect.top(), numbers[1]->object.rect.bottom(), 0.01);

    // The column titles are drawn on their grey.
    const QImage image = renderPage(page, 96);
    // A4 landscape at 96 dpi: 297 mm and 210 mm give 1123 and 794 pixels.
    ASSERT_EQ(image.size(), QSize(1123, 794));
    // A point three units in from the corner of the title cell's rect, inside its background.
    const QPointF inTitles = itemOn(page, "Titlecsid")->object.rect.topLeft() + QPointF(3, 3);
    EXPECT_EQ(image.pixelColor(inTitles.toPoint()), QColor(0xF0, 0xF0, 0xF0));
}

TEST(CaseListReport, LongListContinuesOnLaterPagesUnderTheColumnTitles)
{
    constexpr int kRows = 60;
    const PreparedList list = prepareCaseList(kProgramDirectory, caseRows(kRows), kNow);
    const int count = static_cast<int>(list.report.pages.size());
    ASSERT_GE(count, 2);
    EXPECT_EQ(list.rowsPrinted, kRows);

    QStringList expected;
    for (int n = 1; n <= kRows; ++n)
        expected.append(QStringLiteral("US%1").arg(n, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(textsOf(list.report, "dbcsid"), expected);

    // The paper height less 10 mm, in units at 96 dpi: (210 - 10) * 96 / 25.4 ≈ 755.9. Every
    // page's last row must end at least 26 units above it.
    const double bottom = (210 - 10) * 96 / 25.4;
    for (int n = 1; n <= count; ++n) {
        const PreparedPage& page = list.report.pages[static_cast<std::size_t>(n - 1)];
        // The title appears only on page 1 and the record count only on the last page. The column
        // titles and the footer, with n of count, appear on every page.
        EXPECT_EQ(itemOn(page, "MemoTitle") != nullptr, n == 1) << "page " << n;
        const PreparedItem* titles = itemOn(page, "Titlecsid");
        const PreparedItem* footer = itemOn(page, "MemoPage");
        ASSERT_NE(titles, nullptr) << "page " << n;
        ASSERT_NE(footer, nullptr) << "page " << n;
        EXPECT_EQ(footer->object.text, QStringLiteral("第 %1 页 共 %2 页").arg(n).arg(count));
        const auto rows = itemsOn(page, "dbcsid");
        ASSERT_FALSE(rows.empty()) << "page " << n;
        // Rows on each page start no higher than the bottom of the column titles, allowing 0.01
        // for rounding.
        EXPECT_GE(rows.front()->object.rect.top(), titles->object.rect.bottom() - 0.01) << "page " << n;
        EXPECT_LE(rows.back()->object.rect.bottom(), bottom - 26 + 0.01) << "page " << n;
        EXPECT_EQ(itemOn(page, "MemoCount") != nullptr, n == count) << "page " << n;
    }
    EXPECT_EQ(itemOn(list.report.pages.back(), "MemoCount")->object.text, QStringLiteral("共 60 条记录"));
}

TEST(CaseListReport, AnEmptyListPrintsItsTitlesAndCount)
{
    const PreparedList empty = prepareCaseList(kProgramDirectory, caseRows(0), kNow);
    ASSERT_EQ(empty.report.pages.size(), 1u);
    EXPECT_NE(itemOn(empty.report.pages[0], "Titlecsid"), nullptr);
    EXPECT_TRUE(itemsOn(empty.report.pages[0], "dbcsid").empty());
    EXPECT_EQ(itemOn(empty.report.pages[0], "MemoCount")->object.text, QStringLiteral("共 0 条记录"));
}

TEST(CaseListReport, PrintsTheStationsOwnLayoutOrTheBuiltInList)
{
    const QTemporaryDir station;
    // A fresh, empty directory given with a trailing slash, so no layout file exists in it.
    const QString programDirectory = station.path() + u'/';
    // Without the file: the built-in list, not the built-in report.
    const Layout builtIn = loadCaseListLayout(programDirectory);
    EXPECT_TRUE(builtIn.builtIn);
    EXPECT_NE(builtIn.find("dbjianchajielun"), nullptr);
    // The built-in list has the conclusion column but none of the report's objects such as
    // hostname.
    EXPECT_EQ(builtIn.find("hostname"), nullptr);

    // A station's own layout, found whatever the letter case, may name the rows "db".
    test::writeFile(station.filePath(QStringLiteral("ReportFormat/病案管理-病人列表.FR3")),
        test::readFile(test::fixture("fr3/list.fr3")));
    const PreparedList list = prepareCaseList(programDirectory,
        caseListRows(
            QStringList{"name"}, 2, [](int row) { return QVariantList{QStringLiteral("病人%1").arg(row + 1)}; }),
        kNow);
    // MemoRow numbers each row and then shows its name, e.g. 1. 病人1.
    EXPECT_EQ(textsOf(list.report, "MemoRow"), (QStringList{"1. 病人1", "2. 病人2"}));
}

TEST(ListReport, RepeatsTheMasterDataPerRowAndReprintsItsHeaderOnEachPage)
{
    const Layout layout = readFr3(test::readFile(test::fixture("fr3/list.fr3")));
    constexpr int kRows = 30;  // 19 rows on the first page, the rest and the footer on the second
    const PreparedList list = prepareListReport(layout,
        ListRows(
            QStringList{"name"}, kRows, [](int row) { return QVariantList{QStringLiteral("行%1").arg(row + 1)}; }),
        kNow);
    const PreparedReport& report = list.report;
    ASSERT_EQ(report.pages.size(), 2u);

    QStringList expected;
    for (int n = 1; n <= kRows; ++n)
        expected.append(QStringLiteral("%1. 行%1").arg(n));
    EXPECT_EQ(textsOf(report, "MemoRow"), expected);
    // Outside the master data: the first row before it, the last after it.
    EXPECT_EQ(textsOf(report, "MemoTitle"), QStringList{QStringLiteral("清单 行1")});
    EXPECT_EQ(textsOf(report, "MemoFooter"), QStringList{QStringLiteral("共 30 行 末行 行30")});

    // On both pages the column header lies below the page header, and the first row starts right
    // at the header's bottom, so the header is printed again before the rows continue.
    for (const PreparedPage& page : report.pages) {
        const PreparedItem* header = itemOn(page, "MemoColumns");
        ASSERT_NE(header, nullptr);
        EXPECT_GE(header->object.rect.top(), itemOn(page, "MemoPageHeader")->object.rect.bottom() - 0.01);
        EXPECT_NEAR(itemsOn(page, "MemoRow").front()->object.rect.top(), header->object.rect.bottom(), 0.01);
    }
    const PreparedPage& last = report.pages.back();
    // On the last page the footer comes after the last row.
    EXPECT_GE(
        itemOn(last, "MemoFooter")->object.rect.top(), itemsOn(last, "MemoRow").back()->object.rect.bottom() - 0.01);
}

TEST(ListReport, StopsAtTheThousandthPageAndSaysHowManyRowsItHolds)
{
    Layout layout = readFr3(test::readFile(test::fixture("fr3/list.fr3")));
    // A band 300 high leaves room for one row a page, so 1200 rows would need more pages than are
    // allowed.
    layout.findBand("MasterData1")->height = 300;  // one row to a page
    const PreparedList list = prepareListReport(
        layout, ListRows(QStringList{"name"}, 1200, [](int row) { return QVariantList{row}; }), kNow);
    // Preparation stops at 1000 pages, and rowsPrinted counts only the rows that got onto them.
    EXPECT_EQ(list.report.pages.size(), 1000u);
    EXPECT_LT(list.rowsPrinted, 1200);
    EXPECT_EQ(textsOf(list.report, "MemoRow").size(), list.rowsPrinted);
}

}  // namespace
}  // namespace rezori
