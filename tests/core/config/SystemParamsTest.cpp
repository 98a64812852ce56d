/*
 * Tests TSystemParams, the XML-backed config store, through its read, write, node-text and save
 * calls. Sections are slash paths from the root element, such as /config/Print, and are matched
 * with exact letter case. Reading a missing section creates the empty element, writing creates
 * every missing element on the path, and each refused case raises an Error whose code and Chinese
 * message are checked. Each fixture holds a temporary folder for the config.xml it loads.
 */
#include "core/config/SystemParams.h"
#include "TestFiles.h"
#include "core/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::readFile;
using test::writeFile;

class SystemParamsTest : public ::testing::Test {
protected:
    // Writes the xml as config.xml in the fixture's folder and returns that path for the
    // constructor.
    QString writeConfig(const QByteArray& xml)
    {
        const QString path = dir.filePath(QStringLiteral("config.xml"));
        writeFile(path, xml);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(SystemParamsTest, ReadingAMissingSectionReturnsTheDefaultAndTheNextSaveWritesTheEmptySection)
{
    const QString path = writeConfig("<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><A x=\"1\"/></config>");
    TSystemParams params(path);
    EXPECT_FALSE(params.ReadBool(QStringLiteral("/config/Print"), QStringLiteral("WordPrint"), false));
    // The read alone adds the Print element, but not the attribute it asked for.
    EXPECT_TRUE(params.GetDocument().child("config").child("Print"));
    EXPECT_FALSE(params.GetDocument().child("config").child("Print").attribute("WordPrint"));
    params.Save();
    // Both spellings of an empty element are accepted, since serializer spacing is not what is
    // tested.
    EXPECT_TRUE(readFile(path).contains("<Print />") || readFile(path).contains("<Print/>"));
}

TEST_F(SystemParamsTest, PresentButEmptyAttributeIsEmptyTextNotTheDefault)
{
    TSystemParams params(writeConfig("<config><Print DefaultRptFmt=\"\"/></config>"));
    // An attribute present with empty text wins over the default; only a missing one gives the
    // default.
    EXPECT_EQ(params.ReadString(QStringLiteral("/config/Print"), QStringLiteral("DefaultRptFmt"), QStringLiteral("x")),
        QString());
    EXPECT_EQ(params.ReadString(QStringLiteral("/config/Print"), QStringLiteral("Other"), QStringLiteral("x")),
        QStringLiteral("x"));
}

TEST_F(SystemParamsTest, BooleansAreReadLeniently)
{
    struct Case {
        const char* stored;
        bool defaultValue;
        bool expected;
    };
    // True and false words in any case, 1, -1 and 0 are read as booleans; any other text,
    // including empty and " 1" with its leading space, gives the default, which the two yes cases
    // show by flipping it.
    const Case cases[] = {
        {"True", false, true},
        {"true", false, true},
        {"TRUE", false, true},
        {"1", false, true},
        {"-1", false, true},
        {"0", true, false},
        {"false", true, false},
        {"FALSE", true, false},
        {"yes", true, true},
        {"yes", false, false},
        {"", true, true},
        {" 1", false, false},
    };
    TSystemParams params;
    for (const Case& c : cases) {
        params.WriteString(QStringLiteral("/config/B"), QStringLiteral("v"), QString::fromUtf8(c.stored));
        EXPECT_EQ(params.ReadBool(QStringLiteral("/config/B"), QStringLiteral("v"), c.defaultValue), c.expected)
            << "stored \"" << c.stored << "\" default " << c.defaultValue;
    }
}

TEST_F(SystemParamsTest, IntegersAreReadStrictly)
{
    TSystemParams params;
    const QString section = QStringLiteral("/config/I");
    const QString key = QStringLiteral("v");
    // Only a missing attribute gives the default; bad text below throws instead.
    EXPECT_EQ(params.ReadInteger(section, key, 40), 40);
    // A leading + or - is accepted, and the int maximum still reads.
    for (const auto& [stored, expected] : {std::pair {"12", 12}, {"-5", -5}, {"+7", 7}, {"2147483647", 2147483647}}) {
        params.WriteString(section, key, QString::fromLatin1(stored));
        EXPECT_EQ(params.ReadInteger(section, key, 0), expected) << stored;
    }
    // Surrounding spaces, a $ hex prefix, decimals, empty text and 2147483648, one past the int
    // maximum, each throw Conversion.
    for (const char* stored : {"12 ", " 12", "abc", "", "1.5", "$1F", "2147483648"}) {
        params.WriteString(section, key, QString::fromLatin1(stored));
        try {
            params.ReadInteger(section, key, 0);
            ADD_FAILURE() << "no conversion error for \"" << stored << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::Conversion) << stored;
        }
    }
}

TEST_F(SystemParamsTest, WriteCreatesTheSectionAndReplacesAnExistingAttribute)
{
    TSystemParams params(writeConfig("<config><超声号 NO=\"5\"/></config>"));
    params.WriteString(QStringLiteral("/config/超声号"), QStringLiteral("NO"), QStringLiteral("6"));
    // The whole missing path, 新节 and then 子节, is created by the write.
    params.WriteInteger(QStringLiteral("/config/新节/子节"), QStringLiteral("值"), 3);
    const pugi::xml_node number = params.GetDocument().child("config").child("超声号");
    // Writing an existing attribute replaces it rather than adding a second NO.
    EXPECT_EQ(std::distance(number.attributes().begin(), number.attributes().end()), 1);
    EXPECT_STREQ(number.attribute("NO").value(), "6");
    EXPECT_EQ(params.ReadInteger(QStringLiteral("/config/新节/子节"), QStringLiteral("值"), 0), 3);
}

TEST_F(SystemParamsTest, AnotherRootIsRefusedWithTheExistingRootNamedFirst)
{
    TSystemParams params(writeConfig("<config/>"));
    try {
        params.ForceNode(QStringLiteral("/settings/x"));
        FAIL() << "no root conflict";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::RootConflict);
        EXPECT_EQ(e.message(), QStringLiteral("已经有一个根元素config了，不能再加一个不同的根settings"));
    }
    // The refused path leaves no stray settings element behind.
    EXPECT_FALSE(params.GetDocument().child("settings"));
}

TEST_F(SystemParamsTest, SectionsDifferingInLetterCaseAreDistinct)
{
    TSystemParams params;
    params.WriteInteger(QStringLiteral("/config/MainForm"), QStringLiteral("x"), 1);
    // A letter-case change and a misspelt name both name other sections, so both read their
    // defaults.
    EXPECT_EQ(params.ReadInteger(QStringLiteral("/config/mainform"), QStringLiteral("x"), 99), 99);
    EXPECT_EQ(params.ReadInteger(QStringLiteral("/config/MainFrom"), QStringLiteral("x"), 98), 98);
    EXPECT_EQ(params.ReadInteger(QStringLiteral("/config/MainForm"), QStringLiteral("x"), 0), 1);
}

TEST_F(SystemParamsTest, PathWithoutLeadingSlashNamesTheSameSection)
{
    TSystemParams params;
    params.WriteBool(QStringLiteral("config/FireTran"), QStringLiteral("B_ClosrFireTran"), true);
    EXPECT_TRUE(params.ReadBool(QStringLiteral("/config/FireTran"), QStringLiteral("B_ClosrFireTran"), false));
    // Both spellings resolve to the very same node.
    EXPECT_EQ(
        params.ForceNode(QStringLiteral("config/FireTran")), params.ForceNode(QStringLiteral("/config/FireTran")));
}

TEST_F(SystemParamsTest, MissingFileFailsWithTheLoadMessage)
{
    const QString path = dir.filePath(QStringLiteral("none.xml"));
    try {
        TSystemParams params(path);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::FileMissing);
        EXPECT_EQ(e.message(), path + QStringLiteral(" 文件没有找到,加载xml失败"));
    }
}

TEST_F(SystemParamsTest, MalformedFileFailsNamingTheFileAndTheLine)
{
    const QString path = writeConfig("<?xml version=\"1.0\"?>\n<config>\n  <A x=\"1\">\n  <B/>\n</config>\n");
    try {
        TSystemParams params(path);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::MalformedFile);
        EXPECT_TRUE(e.message().contains(path)) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("第 5 行"))) << e.what();
    }
}

TEST_F(SystemParamsTest, SaveGoesToTheLoadedFileWhateverTheWorkingDirectory)
{
    const QString path = writeConfig("<config/>");
    TSystemParams params(path);
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // With the working directory moved, neither Save nor SaveAs with a bare name writes into it;
    // the loaded file gets the change.
    QDir::setCurrent(elsewhere.path());
    params.WriteString(QStringLiteral("/config/A"), QStringLiteral("b"), QStringLiteral("c"));
    params.Save();
    params.SaveAs(QStringLiteral("config.xml"));
    QDir::setCurrent(previous);

    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("config.xml"))));
    EXPECT_TRUE(readFile(path).contains("b=\"c\""));
    // The saved file is left unreadable to group and others.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(SystemParamsTest, AWindowsFileLoadsAndASaveKeepsEveryValue)
{
    const QString path = writeConfig(readFile(test::fixture("windows-config.xml")));
    TSystemParams params(path);
    // A \r\n inside a value survives the load unchanged.
    EXPECT_EQ(params.ReadString(QStringLiteral("/config/叫号系统"), QStringLiteral("欢迎词"), {}),
        QStringLiteral("请\r\n到诊室"));
    EXPECT_EQ(params.ReadString(QStringLiteral("/config/叫号系统"), QStringLiteral("备注"), {}),
        QStringLiteral("第一行\r\n第二行"));
    EXPECT_EQ(params.ReadInteger(QStringLiteral("/config/MainForm"), QStringLiteral("VideoWindow_width"), 0), 800);
    // MainForm and mainform are separate sections in this file, each with its own values.
    EXPECT_EQ(params.ReadInteger(QStringLiteral("/config/mainform"), QStringLiteral("mainsplter"), 0), 1012);
    EXPECT_TRUE(params.ReadBool(QStringLiteral("/config/MainForm/toolbar"), QStringLiteral("tuichu"), false));

    // Every attribute of the document, as path/name=value, before and after a save and reload.
    auto flatten = [](const pugi::xml_document& document) {
        QStringList values;
        // Each attribute becomes path@name=value, where the path joins element names from the
        // root; non-element children are skipped.
        std::function<void(pugi::xml_node, QString)> walk = [&](pugi::xml_node node, const QString& path) {
            for (pugi::xml_attribute a : node.attributes())
                values << path + QLatin1Char('@') + QString::fromUtf8(a.name()) + QLatin1Char('=')
                        + QString::fromUtf8(a.value());
            for (pugi::xml_node child : node.children()) {
                if (child.type() == pugi::node_element)
                    walk(child, path + QLatin1Char('/') + QString::fromUtf8(child.name()));
            }
        };
        walk(document, QString());
        return values;
    };
    const QStringList before = flatten(params.GetDocument());
    // The value is rewritten with the same text, so the reloaded document must match the first one
    // exactly.
    params.WriteString(QStringLiteral("/config/mainform"), QStringLiteral("mainsplter"), QStringLiteral("1012"));
    params.Save();
    TSystemParams reloaded(path);
    EXPECT_EQ(flatten(reloaded.GetDocument()), before);
    // The count keeps the comparison from passing on a fixture that flattens to nothing.
    EXPECT_EQ(before.size(), 19);
}

TEST_F(SystemParamsTest, NodeTextIsReadAndWrittenByXPath)
{
    TSystemParams params(writeConfig("<config><Note>旧</Note></config>"));
    EXPECT_EQ(params.ReadNodeText(QStringLiteral("/config/Note"), QStringLiteral("d")), QStringLiteral("旧"));
    EXPECT_EQ(params.ReadNodeText(QStringLiteral("/config/Missing"), QStringLiteral("d")), QStringLiteral("d"));
    params.WriteNodeText(QStringLiteral("/config/Note"), QStringLiteral("新"));
    // WriteNodeText creates the missing Other and Deep elements before setting the text.
    params.WriteNodeText(QStringLiteral("/config/Other/Deep"), QStringLiteral("深"));
    EXPECT_EQ(params.ReadNodeText(QStringLiteral("/config/Note"), {}), QStringLiteral("新"));
    EXPECT_EQ(params.ReadNodeText(QStringLiteral("/config/Other/Deep"), {}), QStringLiteral("深"));
}

}  // namespace
}  // namespace rezori
