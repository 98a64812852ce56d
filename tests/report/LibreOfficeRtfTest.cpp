// LibreOffice as an outside reader: it opens the RTF we write and gives back
// the same text (its plain-text export), and its own RTF of our file reads
// back with the same formatting.

#include "RtfTestDocuments.h"
#include "TestFiles.h"

#include "report/rtf/RtfDocument.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace rezori {
namespace {

using test::blockTexts;
using test::readFile;
using test::rtfFixture;
using test::writeFile;

// Fixture names. SetUp, convert and both tests rely on index i meaning the same fixture in this
// array, in written_, in documents_ and in the converted paths.
const char* const kFixtures[]
    = {"richedit-chinese", "word-merged-table", "unicode-uc2", "highlight", "bullets", "positions"};

// The lines LibreOffice's text export gives: list items with their label,
// table cells one a line (a cell merged with the one above as an empty line).
QStringList textLines(const QTextFrame& frame)
{
    // Walks the root frame's direct children, blocks and tables, in document order.
    QStringList lines;
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // A column whose cell starts further left belongs to a horizontally merged
                    // cell and gives no line at all.
                    if (cell.column() != c)
                        continue;
                    // A cell that starts in an earlier row is merged from above and gives an empty
                    // line.
                    if (cell.row() != r) {
                        lines << QString();
                        continue;
                    }
                    // A cell may hold several paragraphs; each becomes its own line, up to the
                    // cell's last block.
                    for (QTextBlock block = cell.firstCursorPosition().block();; block = block.next()) {
                        lines << block.text();
                        if (block == cell.lastCursorPosition().block())
                            break;
                    }
                }
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextList* list = block.textList();
        if (!list) {
            lines << block.text();
            continue;
        }
        // Disc lists are compared as "•", other lists by Qt's own item label. Either is followed
        // by a space and the text.
        const bool bullet = list->format().style() == QTextListFormat::ListDisc;
        lines << (bullet ? QStringLiteral("•") : list->itemText(block)) + u' ' + block.text();
    }
    return lines;
}

QString position(const QTextCharFormat& format)
{
    // Raised or lowered text may come back as a vertical alignment or as a baseline offset, so
    // either form reads the same. The leading space lets the result be appended to the look
    // string.
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript || format.baselineOffset() > 0)
        return QStringLiteral(" raised");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript || format.baselineOffset() < 0)
        return QStringLiteral(" lowered");
    return {};
}

// The runs of the document with what they look like, adjacent runs that
// look alike joined.
QStringList formattedRuns(const QTextDocument& document)
{
    QStringList runs;
    QString last;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // The look names only the first font family, and any weight from DemiBold up reads as
            // bold. A colour appears only where the format sets it and "-" otherwise, so an unset
            // colour differs from an explicit one.
            const QString look
                = QStringLiteral("%1 %2pt%3%4%5%6 %7 %8%9")
                      .arg(f.fontFamilies().toStringList().value(0))
                      .arg(f.fontPointSize())
                      .arg(f.fontWeight() >= QFont::DemiBold ? " bold" : "")
                      .arg(f.fontItalic() ? " italic" : "")
                      .arg(f.fontUnderline() ? " underline" : "")
                      .arg(f.fontStrikeOut() ? " strike" : "")
                      .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "-")
                      .arg(f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : "-")
                      .arg(position(f));
            // The two readers may split fragments differently; joining same-looking neighbours
            // still lets them compare equal.
            if (look == last && !runs.isEmpty()) {
                runs.back() += it.fragment().text();
            } else {
                runs << look + u'|' + it.fragment().text();
                last = look;
            }
        }
        // "¶" closes every paragraph, and clearing last keeps runs from joining across paragraph
        // ends.
        runs << QStringLiteral("¶");
        last.clear();
    }
    return runs;
}

class LibreOfficeRtfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests skip rather than fail where no libreoffice executable is on the path.
        office_ = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (office_.isEmpty())
            GTEST_SKIP() << "libreoffice is not installed (Debian package libreoffice-writer-nogui)";
        ASSERT_TRUE(dir_.isValid());
        // Each fixture goes through readRtf and writeRtf once. The written file is what
        // LibreOffice opens, and the parsed document is what its output is compared with.
        for (const char* name : kFixtures) {
            auto document = std::make_unique<QTextDocument>();
            readRtf(rtfFixture((QByteArray(name) + ".rtf").constData()), *document);
            const QString path = dir_.filePath(QString::fromUtf8(name) + ".rtf");
            writeFile(path, writeRtf(*document));
            written_ << path;
            documents_.push_back(std::move(document));
        }
    }

    // Has LibreOffice convert our files; returns the converted files' paths.
    QStringList convert(const QString& filter, const QString& extension)
    {
        // Output goes to a subfolder named after the extension.
        const QString out = dir_.filePath(extension);
        QProcess office;
        // A profile folder inside the temporary directory keeps LibreOffice off the user's own
        // profile. All written files are converted in one run.
        office.start(office_,
            QStringList {QStringLiteral("--headless"),
                "-env:UserInstallation=" + QUrl::fromLocalFile(dir_.filePath("profile")).toString(),
                QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out}
                + written_);
        // Waits up to five minutes. The converted paths are built from the fixture names whether
        // or not LibreOffice wrote them.
        EXPECT_TRUE(office.waitForFinished(300'000)) << office.errorString().toStdString();
        QStringList converted;
        for (const char* name : kFixtures)
            converted << QDir(out).filePath(QString::fromUtf8(name) + u'.' + extension);
        return converted;
    }

    QString office_;
    QTemporaryDir dir_;
    QStringList written_;
    std::vector<std::unique_ptr<QTextDocument>> documents_;
};

TEST_F(LibreOfficeRtfTest, OpensOurRtfWithTheSameText)
{
    const QStringList converted = convert(QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    for (size_t i = 0; i < documents_.size(); ++i) {
        QString text = QString::fromUtf8(readFile(converted[i]));
        ASSERT_FALSE(text.isEmpty()) << converted[i].toStdString();
        // Drops any byte order mark, then the empty piece after the final newline, and trims each
        // line, so only the text itself is compared.
        text.remove(QChar(0xFEFF));
        QStringList lines = text.split(u'\n');
        if (lines.back().isEmpty())
            lines.removeLast();
        for (QString& line : lines)
            line = line.trimmed();
        QStringList expected = textLines(*documents_[i]->rootFrame());
        for (QString& line : expected)
            line = line.trimmed();
        EXPECT_EQ(lines, expected) << kFixtures[i];
    }
}

TEST_F(LibreOfficeRtfTest, ItsRtfOfOurRtfKeepsTheFormatting)
{
    // LibreOffice's own RTF of each written file is read back with readRtf. It must match the
    // first reading in paragraphs, formatted runs and text lines.
    const QStringList converted = convert(QStringLiteral("rtf"), QStringLiteral("rtf"));
    for (size_t i = 0; i < documents_.size(); ++i) {
        QTextDocument document;
        readRtf(readFile(converted[i]), document);
        const QTextDocument& ours = *documents_[i];
        EXPECT_EQ(blockTexts(document), blockTexts(ours)) << kFixtures[i];
        EXPECT_EQ(formattedRuns(document), formattedRuns(ours)) << kFixtures[i];
        EXPECT_EQ(textLines(*document.rootFrame()), textLines(*ours.rootFrame())) << kFixtures[i];
    }
}

}  // namespace
}  // namespace rezori
