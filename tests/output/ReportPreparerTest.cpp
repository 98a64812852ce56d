/*
 * Checks how prepareReport turns a layout and its field values into pages. Most tests start from
 * the small.fr3 fixture with two fields filled. They check named objects being filled, band
 * placement in 96-dpi pixels inside a 10 mm margin, findings that overflow onto new pages with the
 * header and footer repeated, and the title-band pictures of the built-in layout arranged by the
 * band tag. itemOn returns the first item with a name, and itemsOn returns every piece of an
 * object that was split across pages.
 */
#include "TestFiles.h"
#include "output/PictureArrangement.h"
#include "output/layout/BuiltInLayout.h"
#include "output/layout/Fr3Reader.h"
#include "output/layout/ReportPreparer.h"
#include "output/layout/TextContent.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// 10 mm in 96-dpi pixels: 10 × 96 / 25.4 ≈ 37.80, the page margin that all expected positions are
// offset by.
const double kMargin = 10 * 96 / 25.4;
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30));

// Returns null when the page has no item of that name, which the tests use to check that an object
// is absent.
const PreparedItem* itemOn(const PreparedPage& page, const QString& name)
{
    for (const PreparedItem& item : page.items)
        if (item.object.name == name)
            return &item;
    return nullptr;
}

std::vector<const PreparedItem*> itemsOn(const PreparedPage& page, const QString& name)
{
    std::vector<const PreparedItem*> items;
    for (const PreparedItem& item : page.items)
        if (item.object.name == name)
            items.push_back(&item);
    return items;
}

class ReportPreparer : public ::testing::Test {
protected:
    // Each test gets a fresh layout read from the fixture, so changes one test makes to objects or
    // band tags do not reach the others.
    ReportPreparer() : layout(readFr3(test::readFile(test::fixture("fr3/small.fr3"))))
    {
        fields.set("name", QStringLiteral("张三"));
        fields.set("findings", QStringLiteral("肝脏大小正常。"));
    }

    Layout layout;
    ReportFields fields;
};

TEST_F(ReportPreparer, FillsObjectsByNameAndSkipsAbsentOnes)
{
    EXPECT_TRUE(layout.setText("hostname", QStringLiteral("市第一医院")));
    // Setters return false when no object or band of that name exists, and they change nothing.
    EXPECT_FALSE(layout.setText("hostname1", QStringLiteral("x")));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    EXPECT_TRUE(layout.setPicture("Picture1", picture));
    EXPECT_FALSE(layout.setPicture("hostname", picture));  // a memo holds no picture
    // A picture file that does not exist is refused, just like an unknown name.
    EXPECT_FALSE(layout.loadPicture("logo", test::fixture("fr3/none.jpg")));
    EXPECT_TRUE(layout.setFontSize("Memo1", 12));
    EXPECT_TRUE(layout.setBandTag("ReportTitle1", 4));
    EXPECT_FALSE(layout.setBandTag("ReportTitle2", 4));
    int texts = 0;
    layout.forEachTextObject([&](LayoutObject& object) {
        object.font.setFamily(QStringLiteral("黑体"));
        ++texts;
    });
    EXPECT_EQ(texts, 9);  // the memos and the rich text, not the pictures, lines and shapes

    const PreparedReport report = prepareReport(layout, fields, kNow);
    ASSERT_EQ(report.pages.size(), 1u);
    const PreparedPage& page = report.pages[0];
    EXPECT_EQ(itemOn(page, "hostname")->object.text, QStringLiteral("市第一医院"));
    EXPECT_EQ(itemOn(page, "Picture1")->object.picture, picture);
    // A font size of 12 points becomes 12 × 96 / 72 = 16 pixels.
    EXPECT_EQ(itemOn(page, "Memo1")->object.font.pixelSize(), 16);
    EXPECT_EQ(itemOn(page, "Memo5")->object.font.family(), QStringLiteral("黑体"));
    EXPECT_EQ(layout.findBand("ReportTitle1")->tag, 4);
}

TEST_F(ReportPreparer, PutsBandsInOrderWithTheFooterAtTheBottom)
{
    const PreparedReport report = prepareReport(layout, fields, kNow);
    ASSERT_EQ(report.pages.size(), 1u);
    const PreparedPage& page = report.pages[0];
    EXPECT_EQ(page.paperMm, QSizeF(210, 148));

    EXPECT_NEAR(itemOn(page, "hostname")->object.rect.top(), kMargin + 2, 0.01);
    // The expected positions are the object offsets within their bands plus the margin, so the
    // layout's own positions pass through unchanged.
    EXPECT_NEAR(itemOn(page, "hostname")->object.rect.left(), kMargin + 10.5, 0.01);
    // The page header follows the title on the first page.
    EXPECT_NEAR(itemOn(page, "Memo2")->object.rect.top(), kMargin + 120, 0.01);
    // The header's page counter reads "page/count", here 1/1 because the short findings fit on one
    // page.
    EXPECT_EQ(itemOn(page, "Memo2")->object.text, QStringLiteral("页眉 1/1"));
    EXPECT_NEAR(itemOn(page, "dbfindings")->object.rect.top(), kMargin + 144, 0.01);
    EXPECT_EQ(itemOn(page, "dbfindings")->object.text, QStringLiteral("肝脏大小正常。"));
    EXPECT_EQ(itemOn(page, "Memo3")->object.text, QStringLiteral("结尾 张三"));
    EXPECT_NEAR(itemOn(page, "Memo4")->object.rect.top(), kMargin + 144 + 60, 0.01);
    EXPECT_EQ(itemOn(page, "Memo4")->object.text, QStringLiteral("ABC 张"));
    // The lower page edge inside the margin: (148 − 10) mm × 96 / 25.4 ≈ 521.57 px. The footer
    // band ends there and begins 26 px above it, and Memo5 sits 2 px into that band.
    const double bottom = (148 - 10) * 96 / 25.4;
    EXPECT_NEAR(itemOn(page, "Memo5")->object.rect.top(), bottom - 26 + 2, 0.01);
    EXPECT_EQ(itemOn(page, "Memo5")->object.text, QStringLiteral("页脚 1"));
    EXPECT_EQ(itemOn(page, "BarCode1"), nullptr);
}

TEST_F(ReportPreparer, LongFindingsOverflowOntoNewPagesWithHeaderAndFooterRepeated)
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.append(QStringLiteral("第%1行所见").arg(i));
    // "\r\n" line breaks are used, so the split across pages must also work with that separator.
    fields.set("findings", lines.join("\r\n"));
    const PreparedReport report = prepareReport(layout, fields, kNow);
    const int count = static_cast<int>(report.pages.size());
    ASSERT_GE(count, 3);

    const double footerTop = (148 - 10) * 96 / 25.4 - 26;
    double shownContent = 0;
    double lastOffset = -1;
    for (int n = 1; n <= count; ++n) {
        const PreparedPage& page = report.pages[static_cast<std::size_t>(n - 1)];
        // Only page 1 carries the title band, and so the hostname object.
        EXPECT_EQ(itemOn(page, "hostname") != nullptr, n == 1) << "page " << n;
        ASSERT_NE(itemOn(page, "Memo2"), nullptr) << "page " << n;
        EXPECT_EQ(itemOn(page, "Memo2")->object.text, QStringLiteral("页眉 %1/%2").arg(n).arg(count));
        ASSERT_NE(itemOn(page, "Memo5"), nullptr) << "page " << n;
        EXPECT_EQ(itemOn(page, "Memo5")->object.text, QStringLiteral("页脚 %1").arg(n));
        for (const PreparedItem& item : page.items) {
            if (item.object.name != QLatin1String("Memo5")) {
                // No item except the footer itself may reach into the footer band on any page.
                EXPECT_LE(item.object.rect.bottom(), footerTop + 0.01) << qPrintable(item.object.name) << " page " << n;
            }
        }
        // The findings continue where the previous page stopped.
        for (const PreparedItem* piece : itemsOn(page, "dbfindings")) {
            // contentOffset is how far into the whole findings text a piece starts; each piece
            // must start exactly where the earlier pieces ended.
            EXPECT_GT(piece->contentOffset, lastOffset);
            EXPECT_NEAR(piece->contentOffset, shownContent, 0.01);
            lastOffset = piece->contentOffset;
            shownContent += piece->object.rect.height();
        }
    }
    // What follows the findings comes after them, on the last page.
    const PreparedPage& last = report.pages.back();
    ASSERT_NE(itemOn(last, "Memo3"), nullptr);
    const auto findingsOnLast = itemsOn(last, "dbfindings");
    if (!findingsOnLast.empty()) {
        EXPECT_GE(itemOn(last, "Memo3")->object.rect.top(), findingsOnLast.back()->object.rect.bottom() - 0.01);
    }
    ASSERT_NE(itemOn(last, "Memo4"), nullptr);
    EXPECT_GE(itemOn(last, "Memo4")->object.rect.top(), itemOn(last, "Memo3")->object.rect.bottom() - 0.01);
    // No line is lost or shown twice: the pieces add up to the whole text.
    PreparedItem whole{*layout.find("dbfindings"), 0, nullptr};
    whole.object.text = lines.join("\r\n");
    EXPECT_NEAR(shownContent, TextContent(whole).height(), 0.01);
    // An object beside the findings is not pushed down and stays on the page it starts on.
    EXPECT_NE(itemOn(report.pages[0], "MemoSide"), nullptr);
}

TEST(BuiltInLayoutPreparation, ArrangesTheTitlePicturesByTheBandTag)
{
    ReportFields fields;
    // Tag 0 shows no title pictures, 3 shows three, and 6 shows all six; the rule line Line3
    // appears only when there is at least one picture.
    for (int tag : {0, 3, 6}) {
        Layout layout = builtInLayout();
        ASSERT_TRUE(layout.setBandTag("ReportTitle1", tag));
        const PreparedReport report = prepareReport(layout, fields, kNow);
        ASSERT_EQ(report.pages.size(), 1u) << "tag " << tag;
        const PreparedPage& page = report.pages[0];
        for (int picture = 1; picture <= 6; ++picture)
            EXPECT_EQ(itemOn(page, QStringLiteral("Picture%1").arg(picture)) != nullptr, picture <= tag)
                << "tag " << tag << " picture " << picture;
        EXPECT_EQ(itemOn(page, "Line3") != nullptr, tag > 0);
        // The summary starts where the arranged title band ends.
        const double ruleTop = layout.find("Line3")->rect.top();
        // The expected band height comes from the same arrangement function the preparer uses,
        // applied to the band width and the rule's top.
        const double bandEnd = arrangeReportPictures(tag, layout.pages[0].bandWidth(), ruleTop).bandHeight;
        EXPECT_NEAR(itemOn(page, "Labelpatientsource")->object.rect.top(), kMargin + bandEnd + 4, 0.01);
    }
}

}  // namespace
}  // namespace rezori
