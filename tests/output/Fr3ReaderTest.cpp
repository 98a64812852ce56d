/*
 * Checks readFr3, which turns the bytes of a .fr3 report layout into a Layout of pages, bands and
 * named objects with their fonts, frames, pictures and texts. It also checks loadLayout, which
 * reads a layout file and gives the built-in layout when the file is missing or does not read.
 * Fixtures come through the test file helpers. The same object is looked up as HOSTNAME in one
 * test and as hostname in another, and both lookups must find it.
 */
#include "TestFiles.h"
#include "core/Error.h"
#include "output/layout/Fr3Reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

Layout readFixture(const char* name)
{
    // Throws Error for a fixture that is no layout, as readFr3 does.
    return readFr3(test::readFile(test::fixture(name)));
}

TEST(Fr3Reader, ReadsPagesBandsAndObjectsWithTheirAttributes)
{
    const Layout layout = readFixture("fr3/small.fr3");
    ASSERT_EQ(layout.pages.size(), 1u);
    const LayoutPage& page = layout.pages[0];
    EXPECT_EQ(page.paperMm, QSizeF(210, 148));
    EXPECT_EQ(page.marginsMm, QMarginsF(10, 10, 10, 10));
    // There are five bands; the first, third and fifth are checked by kind, and the third
    // stretches.
    ASSERT_EQ(page.bands.size(), 5u);
    EXPECT_EQ(page.bands[0].kind, BandKind::ReportTitle);
    EXPECT_EQ(page.bands[2].kind, BandKind::MasterData);
    EXPECT_TRUE(page.bands[2].stretched);
    EXPECT_EQ(page.bands[4].kind, BandKind::PageFooter);
    // The bar code is a class the engine does not draw.
    EXPECT_EQ(page.bands[0].objects.size(), 7u);

    const LayoutObject* hostname = layout.find("HOSTNAME");
    ASSERT_NE(hostname, nullptr);
    EXPECT_EQ(hostname->text, QStringLiteral("人民医院"));
    EXPECT_DOUBLE_EQ(hostname->rect.left(), 10.5);  // "10,5"
    EXPECT_EQ(hostname->font.family(), QStringLiteral("宋体"));
    // The font size comes out in pixels, with bold and underline on and italic off.
    EXPECT_EQ(hostname->font.pixelSize(), 21);
    EXPECT_TRUE(hostname->font.bold());
    EXPECT_TRUE(hostname->font.underline());
    EXPECT_FALSE(hostname->font.italic());
    EXPECT_EQ(hostname->textColor, QColor(Qt::red));
    // The frame lines form a bit set, and here only the left and bottom bits are on.
    EXPECT_EQ(hostname->frame.lines, unsigned(FrameLeft | FrameBottom));
    EXPECT_DOUBLE_EQ(hostname->frame.width, 1.5);
    EXPECT_EQ(hostname->alignment, Qt::AlignHCenter | Qt::AlignVCenter);

    const LayoutObject* memo = layout.find("Memo1");
    ASSERT_NE(memo, nullptr);
    // Line breaks inside the text stay as carriage return plus line feed.
    EXPECT_EQ(memo->text, QStringLiteral("第一行\r\n第二行"));
    EXPECT_FALSE(memo->wordWrap);

    const LayoutObject* findings = layout.find("dbfindings");
    ASSERT_NE(findings, nullptr);
    EXPECT_EQ(findings->dataField, QStringLiteral("findings"));
    EXPECT_EQ(findings->stretch, StretchMode::ActualHeight);

    const LayoutObject* picture = layout.find("Picture1");
    ASSERT_NE(picture, nullptr);
    // The embedded picture is decoded to an image of 4 by 3 pixels whose top-left pixel is red.
    EXPECT_EQ(picture->picture.size(), QSize(4, 3));
    EXPECT_EQ(picture->picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(picture->keepAspectRatio);
    EXPECT_FALSE(layout.find("logo")->stretched);

    const LayoutObject* line = layout.find("Line3");
    EXPECT_EQ(line->kind, LayoutObjectKind::Line);
    EXPECT_EQ(line->frame.style, Qt::DashLine);
    EXPECT_EQ(line->frame.color, QColor(128, 128, 128));
    EXPECT_EQ(layout.find("Shape1")->shape, ShapeKind::Ellipse);
    // Rich text is kept as raw RTF source, from its header to its last brace.
    EXPECT_TRUE(layout.find("Rich1")->richText.startsWith("{\\rtf1"));
    EXPECT_TRUE(layout.find("Rich1")->richText.endsWith("Rich body}"));
}

// The compressed fixture must give the same text and the same decoded picture as the plain one.
TEST(Fr3Reader, InflatesGzipLayouts)
{
    const Layout plain = readFixture("fr3/small.fr3");
    const Layout compressed = readFixture("fr3/compressed.fr3");
    ASSERT_EQ(compressed.pages.size(), 1u);
    ASSERT_NE(compressed.find("hostname"), nullptr);
    EXPECT_EQ(compressed.find("hostname")->text, plain.find("hostname")->text);
    EXPECT_EQ(compressed.find("Picture1")->picture, plain.find("Picture1")->picture);
}

TEST(Fr3Reader, ReadsAGbkValueInsideAUtf8File)
{
    // hostname's value is stored in GBK inside a UTF-8 file while Memo1's is UTF-8, and both must
    // read as the expected text.
    const Layout layout = readFixture("fr3/gbk-value.fr3");
    EXPECT_EQ(layout.find("hostname")->text, QStringLiteral("旧版医院"));
    EXPECT_EQ(layout.find("Memo1")->text, QStringLiteral("新版文字"));
}

TEST(Fr3Reader, RefusesWhatIsNoLayout)
{
    // An unclosed document, a wrong root element, a report with no page, and gzip magic bytes
    // followed by data that does not inflate must each throw Error rather than give a partial
    // layout.
    for (const QByteArray& bytes : {QByteArray("<TfrxReport><TfrxReportPage>"), QByteArray("<config/>"),
             QByteArray("<TfrxReport/>"), QByteArray("\x1f\x8b\x08\x00garbage")}) {
        EXPECT_THROW(readFr3(bytes), Error) << bytes.constData();
    }
}

TEST(Fr3Reader, AMissingOrBrokenLayoutGivesTheBuiltInOne)
{
    // loadLayout does not throw for a missing file or an unparsable one; both give the built-in A4
    // portrait layout, 210 by 297 mm.
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.fr3");
    test::writeFile(broken, "<TfrxReport><TfrxReportPage");
    for (const QString& path : {folder.filePath("missing.fr3"), broken}) {
        const Layout layout = loadLayout(path);
        EXPECT_TRUE(layout.builtIn);
        ASSERT_EQ(layout.pages.size(), 1u);
        EXPECT_EQ(layout.pages[0].paperMm, QSizeF(210, 297));
        for (const char* name : {"hostname", "logo", "reportTitle", "Line3", "Picture1", "Picture6",
                 "dbjinchasuojian", "dbjianchajielun"})
            EXPECT_NE(layout.find(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(layout.find("reportTitle")->text, QStringLiteral("超声检查报告单"));
    }
    // A file that reads is used as it stands and is not replaced by the built-in layout.
    EXPECT_FALSE(loadLayout(test::fixture("fr3/small.fr3")).builtIn);
}

TEST(Fr3Reader, ReadsEveryShippedReportLayout)
{
    const QDir folder(QStringLiteral(REZORI_SOURCE_DATA_DIR "/reportformat"));
    // Exactly eight a4*.fr3 layouts ship in the data folder; adding or removing one changes this
    // count.
    const QStringList files = folder.entryList({"a4*.fr3"}, QDir::Files);
    ASSERT_EQ(files.size(), 8);
    for (const QString& file : files) {
        const Layout layout = readFr3(test::readFile(folder.filePath(file)));
        // Each shipped layout must carry these five objects by name.
        for (const char* name : {"hostname", "logo", "reportTitle", "dbjinchasuojian", "dbjianchajielun"})
            EXPECT_NE(layout.find(QString::fromLatin1(name)), nullptr) << qPrintable(file) << " " << name;
    }
}

}  // namespace
}  // namespace rezori
