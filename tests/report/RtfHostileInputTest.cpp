/*
 * Tests that readRtf copes with malformed, truncated and oversized RTF. Each input must be read to
 * the end within a time limit, with pictures kept inside the limits of rtf::RtfPictureBudget.
 * Where checked, what was read must survive a write and a second read. documentImages counts
 * picture characters and the distinct decoded images behind them, to measure what the reader kept.
 */
#include "RtfTestDocuments.h"

#include "report/rtf/RtfDocument.h"
#include "report/rtf/RtfPictureBudget.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::rtfFixture;

// About a megabyte of the pattern inside an RTF group.
QByteArray repeated(const QByteArray& pattern, const QByteArray& prefix = "{\\rtf1 ")
{
    // A 6-byte pattern such as {\b x} gives 166,666 copies; the prefix opens the group and the
    // final brace closes it.
    return prefix + pattern.repeated(1'000'000 / pattern.size()) + "}";
}

qint64 millisecondsToRead(const QByteArray& rtf, QTextDocument& document)
{
    QElapsedTimer timer;
    timer.start();
    readRtf(rtf, document);
    return timer.elapsed();
}

struct DocumentImages {
    int pictures = 0;  // pictures in the text
    int distinct = 0;  // images they show
    qint64 bytes = 0;  // bytes of the distinct images they show
};

// Walks every fragment of every block and counts only those with an image format.
DocumentImages documentImages(const QTextDocument& document)
{
    DocumentImages images;
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            // A fragment can hold several adjacent pictures, one character each, so its length is
            // the number of pictures.
            images.pictures += fragment.fragment().length();
            const QString name = format.toImageFormat().name();
            // Pictures that share a name show one image, so only the first use of a name adds its
            // decoded size.
            if (!names.contains(name)) {
                names.insert(name);
                ++images.distinct;
                // sizeInBytes is the decoded pixel size, not the size of the hex in the RTF.
                images.bytes
                    += document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().sizeInBytes();
            }
        }
    }
    return images;
}

// Returns the hex of a white PNG of the given size, in the form that RTF picture data takes.
QByteArray pngHex(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

TEST(RtfHostileInputTest, PicturesStayWithinTheDocumentsBudget)
{
    // The limits are taken from the budget class, so the expected bounds follow its constants.
    const qint64 budget = rtf::RtfPictureBudget::kMaxBytes;
    const int maxPictures = rtf::RtfPictureBudget::kMaxPictures;
    const struct {
        const char* name;
        QByteArray picture;
        int count;
        qint64 maxBytes;
    } cases[] = {
        // 40 bytes that ask for a page-sized placeholder each
        {"empty page-sized pictures", "{\\pict\\picwgoal31680\\pichgoal31680}", 1000, 1024 * 1024},
        {"undecodable pictures", "{\\pict\\pngblip\\picw2000\\pich2000 0badc0de}", 1000, 1024 * 1024},
        // a 1500 x 1500 PNG is 9 MB decoded: the budget takes a dozen
        {"large pictures", "{\\pict\\pngblip " + pngHex({1500, 1500}) + "}", 40, budget},
        {"small pictures", "{\\pict\\pngblip " + pngHex({4, 4}) + "}", maxPictures * 3, 1024 * 1024},
    };
    // Every picture must still appear as one character, even if its image is dropped or replaced,
    // while the decoded bytes stay within the case's limit.
    for (const auto& c : cases) {
        QTextDocument document;
        EXPECT_LT(millisecondsToRead("{\\rtf1 " + c.picture.repeated(c.count) + "}", document), 10'000) << c.name;
        const DocumentImages images = documentImages(document);
        EXPECT_EQ(images.pictures, c.count) << c.name;
        EXPECT_LE(images.bytes, c.maxBytes) << c.name;
        EXPECT_LE(images.distinct, maxPictures + 1) << c.name;  // and the placeholder
    }
}

TEST(RtfHostileInputTest, EveryCutOfTheFixturesReads)
{
    for (const char* name : {"richedit-chinese.rtf", "word-merged-table.rtf", "unicode-uc2.rtf", "bullets.rtf"}) {
        const QByteArray rtf = rtfFixture(name);
        // Reads every prefix, from empty to whole, one byte at a time, so every possible cut point
        // is tried.
        for (qsizetype length = 0; length <= rtf.size(); ++length) {
            QTextDocument document;
            readRtf(rtf.left(length), document);
            // Writing checks that whatever the reader built from a cut input can also be written.
            writeRtf(document);
        }
    }
}

TEST(RtfHostileInputTest, UnbalancedAndMalformedInputReads)
{
    const char* inputs[] = {
        "}}}}{\\rtf1 x",
        "{\\rtf1 x}}}}}}",
        "{\\rtf1 {{{{{{x",
        "{\\rtf1 \\",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\u",
        "{\\rtf1 \\u-",
        "{\\rtf1 \\bin999999 ab",
        "{\\rtf1 \\bin-5 ab}",
        "{\\rtf1 \\*}",
        "{\\rtf1 {\\*}x}",
        "{\\rtf1 \\fonttbl{\\f0;}{\\f1 a}}",
        "{\\rtf1 {\\colortbl\\red999999\\green-4;;;}\\cf2 \\cf-1 \\highlight99999 x}",
        "{\\rtf1 \\cell\\cell\\row\\row\\intbl\\cell}",
        "{\\rtf1 \\trowd\\cellx-5\\cellx-5\\cellx-99999999\\clvmrg\\cellx3\\intbl a\\cell b\\cell c\\cell "
        "d\\cell\\row}",
        "{\\rtf1 \\trowd\\clvmrg\\clmrg\\cellx100\\intbl "
        "a\\cell\\row\\trowd\\clvmrg\\clmrg\\cellx50\\cellx9000\\intbl\\cell\\cell\\row}",
        "{\\rtf1 \\ls5\\ilvl99\\pnlvl0 x\\par\\ls-1\\ilvl-3 y\\par}",
        "{\\rtf1 {\\pict\\dibitmap0 280000000a0000000a00000001002000}}",
        "{\\rtf1 {\\pict\\pngblip\\picwgoal99999999\\pichgoal-5\\picscalex0\\picscaley99999 00}}",
        "{\\rtf1 {\\pict\\jpegblip\\picw2147483647\\pich2147483647 ffd8ffe0}}",
        // found by the fuzzer: a cell merged into one with text, columns
        // added under merged cells, edges beyond the largest length
        "\\intbl w\\cellx\\row\\trowd\\clvmrg\\cellx\\cell",
        "\\intbl\\clvmrg\\cellx\\clmrg\\cellx\\row\\cellx\\cell\\cell 2\\row\\trowd\\'ff",
        "{\\rtf1\\trowd\\cellx31680\\cellx31690\\cellx40000\\intbl a\\cell b\\cell c\\cell\\row "
        "\\trowd\\cellx100\\cellx31700\\intbl d\\cell e\\cell\\row}",
    };
    // Reading, writing and reading again must give the same plain text, so the document built from
    // bad input is one the writer can express.
    for (const char* input : inputs) {
        QTextDocument document;
        readRtf(QByteArray(input), document);
        QTextDocument again;
        readRtf(writeRtf(document), again);
        EXPECT_EQ(again.toPlainText(), document.toPlainText()) << input;
    }
}

TEST(RtfHostileInputTest, HugeNumbersAreClamped)
{
    QTextDocument document;
    readRtf("{\\rtf1\\fs99999999999999\\li-99999999999\\sb99999999999\\up2147483647 x\\u99999999999 }", document);
    const QTextCursor cursor = document.find(QStringLiteral("x"));
    EXPECT_LE(cursor.charFormat().fontPointSize(), 1638);
    EXPECT_GE(document.begin().blockFormat().leftMargin(), -31680 / 15.0);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("x\uFFFD"));
}

TEST(RtfHostileInputTest, DeepNestingIsBoundedAndReadingGoesOn)
{
    QTextDocument document;
    // The 300 nested groups go past the nesting bound, so their x is dropped, yet reading goes on
    // and keeps the b after them.
    readRtf("{\\rtf1 a" + QByteArray(300, '{') + "x" + QByteArray(300, '}') + "b}", document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("ab"));

    QTextDocument deep;
    // Two million unclosed groups must still return, leaving an empty document.
    readRtf("{\\rtf1 " + QByteArray(2'000'000, '{'), deep);
    EXPECT_TRUE(deep.isEmpty());
}

TEST(RtfHostileInputTest, LargeHostileInputsReadInLinearTime)
{
    // Each input is about a megabyte of one repeated construct, except the hex blob of four
    // million characters inside a single picture. The fonts case has a font table of about a
    // megabyte followed by a megabyte of text.
    const struct {
        const char* name;
        QByteArray rtf;
    } inputs[] = {
        {"groups", repeated("{\\b x}")},
        {"hex blob", "{\\rtf1{\\pict\\pngblip " + QByteArray(4'000'000, 'a') + "}}"},
        {"paragraphs", repeated("a\\par ")},
        {"list items", repeated("{\\*\\pn\\pnlvlblt}a\\par ")},
        {"one-column rows", repeated("\\intbl a\\cell\\row ")},
        {"wide rows",
            repeated("\\trowd\\cellx100\\cellx200\\cellx300\\cellx400\\intbl a\\cell b\\cell\\cell\\cell\\row ")},
        {"shifting edges",
            repeated("\\trowd\\cellx1\\cellx50\\cellx9999\\intbl\\cell\\cell\\cell\\row\\trowd\\cellx7\\cellx77\\cellx7"
                     "77\\intbl"
                     "\\clvmrg\\cell\\cell\\cell\\row ")},
        {"merged cells",
            repeated("\\trowd\\clvmgf\\cellx100\\clmgf\\cellx200\\clmrg\\cellx300\\intbl a\\cell b\\cell c\\cell\\row"
                     "\\trowd\\clvmrg\\cellx100\\cellx300\\intbl\\cell d\\cell\\row ")},
        {"unicode and skips", repeated("\\uc3\\u20013\\'d6\\'d0?\\u-1 x")},
        {"fonts", repeated("x", "{\\rtf1{\\fonttbl" + repeated("{\\f1\\fcharset134 \\'cb\\'ce;}", "") + "}")},
    };
    // Each input gets a new document, so the time measured covers only that input.
    for (const auto& input : inputs) {
        QTextDocument document;
        // Far above what linear reading takes (well under a second), far
        // below what quadratic reading of a megabyte would.
        EXPECT_LT(millisecondsToRead(input.rtf, document), 10'000) << input.name;
    }
}

}  // namespace
}  // namespace rezori
