/*
 * Checks how the entry form's choice lists are read. readChoiceFile decodes one .lst file as GBK,
 * or as UTF-8 when it begins with a byte order mark. It trims each line and drops blank ones.
 * loadEntryChoiceLists fills each list from its file in the program directory or from a named
 * parameter, and takes defaults from the first entries. splitSourceList splits a '|' separated
 * parameter and honours double quotes.
 */
#include "record/EntryChoiceLists.h"
#include "core/text/GbkCodec.h"
#include "record/PatientChoices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// ASSERT_TRUE inside a void helper only returns from the helper, so a failed open is reported but
// the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ChoiceFileTest, ReadsGbkLinesAndSkipsBlankOnes)
{
    QTemporaryDir folder;
    const QString gbk = folder.filePath(QStringLiteral("gbk.lst"));
    // Lines end in CRLF or LF alike; surrounding spaces are trimmed and a line of spaces counts as
    // blank, so three entries remain.
    writeFile(gbk, encodeGbk(QStringLiteral("凸阵 3.5MHz\r\n\r\n  线阵 7.5MHz \r\n   \n腔内\n")));
    EXPECT_EQ(readChoiceFile(gbk),
        (QStringList {QStringLiteral("凸阵 3.5MHz"), QStringLiteral("线阵 7.5MHz"), QStringLiteral("腔内")}));

    const QString utf8 = folder.filePath(QStringLiteral("utf8.lst"));
    // These three bytes are the UTF-8 byte order mark; the result shows it is stripped and the
    // rest decoded as UTF-8 rather than GBK.
    writeFile(utf8, QByteArray("\xEF\xBB\xBF") + QStringLiteral("甲级\n乙级").toUtf8());
    EXPECT_EQ(readChoiceFile(utf8), (QStringList {QStringLiteral("甲级"), QStringLiteral("乙级")}));

    // A missing file gives nullopt rather than an empty list, so callers can tell an absent file
    // from one without entries.
    EXPECT_EQ(readChoiceFile(folder.filePath(QStringLiteral("missing.lst"))), std::nullopt);
}

TEST(EntryChoiceListsTest, ListFilesReplaceTheirChoicesAndGiveTheDefaults)
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("探头型号.lst")), encodeGbk(QStringLiteral("C5-1\nL12-5\n")));
    // Copied from a Windows station in another letter case.
    writeFile(folder.filePath(QStringLiteral("图像等级.LST")), encodeGbk(QStringLiteral("甲\n乙\n丙")));
    // The upper-case .LST extension is still found, so file names are matched without regard to
    // the extension's letter case.
    EntryListSources sources;
    // File names are appended directly, so the directory must end in a separator.
    sources.programDirectory = folder.path() + QLatin1Char('/');
    sources.deviceDefault = QStringLiteral("GE Voluson E8");

    // A list with neither a file nor a parameter stays nullopt and keeps its built-in choices.
    const EntryChoiceLists lists = loadEntryChoiceLists(nullptr, sources);
    EXPECT_EQ(lists.probeModels, (QStringList {QStringLiteral("C5-1"), QStringLiteral("L12-5")}));
    EXPECT_EQ(lists.imageQualities, (QStringList {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    EXPECT_EQ(lists.probeFrequencies, std::nullopt);
    EXPECT_EQ(lists.patientSources, std::nullopt);
    EXPECT_EQ(lists.departments, std::nullopt);
    EXPECT_EQ(lists.users, std::nullopt);

    // Defaults are the first entry of each loaded list: C5-1 and 甲. The device comes from
    // deviceDefault, and the marker falls back to 阳性 when no markerDefault is given.
    EntryDefaults expected;
    expected.probeModel = QStringLiteral("C5-1");
    expected.imageQuality = QStringLiteral("甲");
    expected.device = QStringLiteral("GE Voluson E8");
    expected.marker = QStringLiteral("阳性");
    EXPECT_EQ(lists.defaults, expected);
}

TEST(EntryChoiceListsTest, NamedParametersGiveSourcesAndMarkerDefault)
{
    EntryListSources sources;
    sources.patientSources = QStringLiteral("门诊|急诊|住院");
    // The marker default is trimmed, so " 阴性 " becomes 阴性.
    sources.markerDefault = QStringLiteral(" 阴性 ");
    const EntryChoiceLists lists = loadEntryChoiceLists(nullptr, sources);
    EXPECT_EQ(
        lists.patientSources, (QStringList {QStringLiteral("门诊"), QStringLiteral("急诊"), QStringLiteral("住院")}));
    EXPECT_EQ(lists.defaults.marker, QStringLiteral("阴性"));
}

struct SourceCase {
    const char* text;
    std::vector<const char*> items;
};

class SourceListTest : public ::testing::TestWithParam<SourceCase> { };

TEST_P(SourceListTest, Splits)
{
    QStringList expected;
    for (const char* item : GetParam().items)
        expected << QString::fromUtf8(item);
    EXPECT_EQ(splitSourceList(QString::fromUtf8(GetParam().text)), expected) << GetParam().text;
}

// '|' and unquoted spaces both separate items, and items are trimmed. Double quotes keep a space
// inside one item, and a doubled quote inside them gives one quote character. Empty items,
// including an empty quoted "", are dropped. An unclosed quote runs to the end of the text, and
// empty text gives no items.
INSTANTIATE_TEST_SUITE_P(Cases, SourceListTest,
    ::testing::Values(SourceCase {"门诊|住院|体检|其它", {"门诊", "住院", "体检", "其它"}},
        SourceCase {" 门诊 | 住院 ", {"门诊", "住院"}}, SourceCase {"门诊 急诊|住院", {"门诊", "急诊", "住院"}},
        SourceCase {"\"门诊 急诊\"|住院", {"门诊 急诊", "住院"}},
        SourceCase {"\"他说\"\"是\"\"\"|外院", {"他说\"是\"", "外院"}}, SourceCase {"门诊||住院|", {"门诊", "住院"}},
        SourceCase {"\"\"|门诊", {"门诊"}}, SourceCase {"\"未结束 的", {"未结束 的"}}, SourceCase {"", {}}));

}  // namespace
}  // namespace rezori
