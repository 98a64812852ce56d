/*
 * Checks two parts of the measurement report. measurementLine joins the memo's previous text with
 * measured item values into one line. MeasurementTableFolder turns typed names into table file
 * names and adds, renames, removes and lists the RTF tables in a station's measurement folder. The
 * folder tests work in a temporary station directory and read files back byte for byte; one test
 * opens the tables shipped with the program.
 */
#include "report/measurement/MeasurementLine.h"
#include "report/measurement/MeasurementTableFolder.h"
#include "report/rtf/RtfDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Turns the UTF-8 literals into QString.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// One line case: the memo's previous text, the item and value pairs in order, and the expected
// line.
struct LineCase {
    const char* name;
    const char* previous;
    std::vector<std::pair<const char*, const char*>> values;
    const char* line;
};

class MeasurementLineTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(MeasurementLineTest, PiecesJoinTheMemosPreviousText)
{
    std::vector<MeasuredValue> values;
    for (const auto& [item, value] : GetParam().values)
        values.push_back({u(item), u(value)});
    EXPECT_EQ(measurementLine(u(GetParam().previous), values), u(GetParam().line));
}

// Pieces are "name:value", with any unit from braces placed after the value, joined by five
// spaces. For "胆囊{mm}(长)" the name is 胆囊 and the unit mm, with (长) after it, giving "胆囊:70mm(长)".
// Previous text loses its line breaks and outer blanks, so " 肝:正常\r\n脾:正常\n " becomes "肝:正常脾:正常"
// before the new piece.
INSTANTIATE_TEST_SUITE_P(Cases, MeasurementLineTest,
    ::testing::Values(
        LineCase {"UnitInBracesFollowsTheValue", "", {{"左室舒张末径{mm}", "45"}, {"射血分数", "60"}},
            "左室舒张末径:45mm     射血分数:60"},
        LineCase {"BlankAndEmptyValuesAreLeftOut", "", {{"A", " "}, {"B", ""}, {"C{cm}", " 3 "}}, "C:3cm"},
        LineCase {"NameAfterTheBracesFollowsTheUnit", "", {{"胆囊{mm}(长)", "70"}}, "胆囊:70mm(长)"},
        LineCase {"UnclosedOrReversedBracesAreAName", "", {{"A{mm", "1"}, {"B}mm{", "2"}}, "A{mm:1     B}mm{:2"},
        LineCase {"EmptyBracesGiveNoUnit", "", {{"心率{}", "72"}}, "心率:72"},
        LineCase {"PreviousLinesBecomeOneLine", " 肝:正常\r\n脾:正常\n ", {{"胆", "1"}}, "肝:正常脾:正常     胆:1"},
        LineCase {"NothingNewKeepsThePreviousText", "  EF:60  ", {{"FS", ""}}, "EF:60"},
        LineCase {"NothingAtAll", "\r\n", {}, ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(MeasurementTableFolderTest, TypedNamesBecomeFileNamesOfTheFolderOnly)
{
    // Names are trimmed and get ".rtf" unless they already end in it, in any case, which comes
    // back as ".rtf"; "a.b" keeps its dot. Empty names, a bare extension, "..", either slash and
    // tabs all give std::nullopt.
    const struct {
        const char* typed;
        std::optional<QString> fileName;
    } cases[] = {
        {" 心脏测量 ", u("心脏测量.rtf")},
        {"肝胆.RTF", u("肝胆.rtf")},
        {"a.b", u("a.b.rtf")},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {" .rtf", std::nullopt},
        {"..", std::nullopt},
        {"../config", std::nullopt},
        {"..\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\tb", std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(MeasurementTableFolder::fileNameFor(u(test.typed)), test.fileName) << test.typed;
}

class MeasurementTableFolderFiles : public ::testing::Test {
protected:
    // The station needs its 测量 subfolder before any folder call.
    void SetUp() override { ASSERT_TRUE(QDir(station.path()).mkdir(u("测量"))); }

    // Names are appended to folder() directly, so it is taken to end with a separator.
    QString file(const char* name) const { return folder.folder() + u(name); }

    void write(const char* name, const QByteArray& content) const
    {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    QByteArray read(const char* name) const
    {
        QFile in(file(name));
        // A missing or unreadable file reads as empty.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir station;
    // Declared after station so station.path() exists when the folder is built.
    MeasurementTableFolder folder {station.path() + QLatin1Char('/')};
};

// With "bak.bak" present, add copies its bytes as they are. An existing name, a blank name or a
// name with a path is refused, and the existing file keeps its content. tables() lists only the
// .rtf files, sorted without regard to case.
TEST_F(MeasurementTableFolderFiles, AddCopiesTheEmptyTableAndNeverOverwrites)
{
    // Without "bak.bak" a new table is an empty table of two rows and three columns.
    ASSERT_EQ(folder.add(u("心脏")), std::nullopt);
    QTextDocument document;
    readRtf(read("心脏.rtf"), document);
    const auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);

    write("bak.bak", "{\\rtf1 bak}");
    ASSERT_EQ(folder.add(u("肝胆.rtf")), std::nullopt);
    EXPECT_EQ(read("肝胆.rtf"), QByteArray("{\\rtf1 bak}"));

    write("心脏.rtf", "{\\rtf1 mine}");
    EXPECT_EQ(folder.add(u(" 心脏 ")), u("表格已经存在!"));
    EXPECT_EQ(folder.add(u(" ")), u("测量表格名称为空!"));
    EXPECT_TRUE(folder.add(u("../心脏")).has_value());
    EXPECT_EQ(read("心脏.rtf"), QByteArray("{\\rtf1 mine}"));
    QStringList tables {u("心脏.rtf"), u("肝胆.rtf")};
    tables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(folder.tables(), tables);
}

// rename refuses an existing target, a blank name, a target with a path, a source that is not an
// .rtf table and a source given with a path, and a refusal changes no file. A rename moves the
// content to the new name. remove refuses missing files and "bak.bak", which stays.
TEST_F(MeasurementTableFolderFiles, RenameAndRemoveTouchOnlyTheFoldersTables)
{
    write("A.rtf", "a");
    write("B.rtf", "b");
    write("bak.bak", "k");

    EXPECT_EQ(folder.rename(u("A.rtf"), u("B")), u("表格已经存在!"));
    EXPECT_EQ(folder.rename(u("A.rtf"), u("  ")), u("表格名称为空,请输入表格名称!"));
    EXPECT_TRUE(folder.rename(u("A.rtf"), u("../A")).has_value());
    EXPECT_TRUE(folder.rename(u("bak.bak"), u("C")).has_value());  // not a table
    EXPECT_TRUE(folder.rename(u("../测量/A.rtf"), u("C")).has_value());
    EXPECT_EQ(read("B.rtf"), QByteArray("b"));

    ASSERT_EQ(folder.rename(u("A.rtf"), u("C")), std::nullopt);
    EXPECT_EQ(read("C.rtf"), QByteArray("a"));
    EXPECT_TRUE(folder.remove(u("A.rtf")).has_value());
    EXPECT_TRUE(folder.remove(u("bak.bak")).has_value());
    ASSERT_EQ(folder.remove(u("C.rtf")), std::nullopt);
    EXPECT_EQ(folder.tables(), QStringList {u("B.rtf")});
    EXPECT_EQ(read("bak.bak"), QByteArray("k"));
}

// Each table shipped in the source data folder, and its "bak.bak", must read as RTF holding a
// three-column table with no question marks in its text.
TEST(MeasurementTableFolderTest, ANewStationsTablesReadAsTables)
{
    const MeasurementTableFolder folder(u(REZORI_SOURCE_DATA_DIR "/"));
    const QStringList tables = folder.tables();
    EXPECT_TRUE(tables.contains(u("心脏测量.rtf")));
    for (const QString& name : tables + QStringList {u("bak.bak")}) {
        QFile in(folder.path(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name.toStdString();
        QTextDocument document;
        readRtf(in.readAll(), document);
        QTextTable* table = nullptr;
        // Keeps the first child frame that is a table.
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable*>(frame);
        ASSERT_NE(table, nullptr) << name.toStdString();
        EXPECT_EQ(table->columns(), 3) << name.toStdString();
        EXPECT_FALSE(document.toPlainText().contains(QLatin1Char('?'))) << name.toStdString();
    }
}

}  // namespace
}  // namespace rezori
