/*
 * Checks IniFile, an in-memory INI document read from bytes or a file and written back with CRLF
 * line ends. Sections and keys match without regard to case and surrounding blanks, and reads take
 * the first occurrence. Writes change a line in place or add one at the end of its section, while
 * comments, blank lines and original spellings stay. Bytes are GBK unless UTF-8 is asked for or
 * the data starts with a UTF-8 byte order mark, and load and save tie a document to a path and
 * report failures as Error codes.
 */
#include "core/text/IniFile.h"

#include "core/Error.h"
#include "core/text/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace rezori {
namespace {

// Builds a document from UTF-8 text so the tests can use plain string literals.
IniFile utf8Ini(const char* text)
{
    return IniFile::fromBytes(QByteArray(text), IniFile::Encoding::Utf8);
}

// Runs action and returns the Error it throws; if nothing is thrown, the test is marked failed and
// an InvalidArgument error is returned so callers can still read a code.
Error errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "no Error thrown";
    return Error(ErrorCode::InvalidArgument, {});
}

TEST(IniFile, ReadsAndWritesChineseNamesInGbk)
{
    // [超声] / 设备=型号
    const QByteArray original = QByteArray::fromHex("5bb3acc9f95d0d0a") + QByteArray::fromHex("c9e8b1b83dd0cdbac50d0a");
    // No encoding is given, so the bytes are read as GBK.
    IniFile ini = IniFile::fromBytes(original);
    EXPECT_EQ(ini.readString(u"超声"_s, u"设备"_s, u"-"_s), u"型号"_s);

    // The new key is appended as the last line of its section, after the existing line.
    ini.writeString(u"超声"_s, u"医院"_s, u"超声医学"_s);
    EXPECT_EQ(ini.toBytes(),
        original + QByteArray::fromHex("d2bdd4ba3db3acc9f9d2bdd1a70d0a"));  // 医院=超声医学
}

TEST(IniFile, MatchesNamesWithoutRegardToCaseAndKeepsTheirSpelling)
{
    IniFile ini = utf8Ini("[Print]\nWordPrint=1\n");
    EXPECT_TRUE(ini.hasSection(u"PRINT"_s));
    // Blanks around a section name are ignored when matching.
    EXPECT_TRUE(ini.hasKey(u" print "_s, u"wordprint"_s));
    EXPECT_EQ(ini.readString(u"pRiNt"_s, u"WORDPRINT"_s, u"-"_s), u"1"_s);

    ini.writeString(u"PRINT"_s, u"WORDPRINT"_s, u"0"_s);
    // Writing through an upper-case name keeps the spelling already in the file, and toBytes ends
    // every line with CRLF.
    EXPECT_EQ(ini.toBytes(), QByteArray("[Print]\r\nWordPrint=0\r\n"));
}

TEST(IniFile, ReadsValuesAsTheProfileRoutinesDid)
{
    const struct {
        const char* line;
        QString expected;
    } cases[] = {
        {"key = value \t", u"value"_s},
        {"  key\t=x", u"x"_s},
        {"key=\" padded \"", u" padded "_s},
        {"key='single'", u"single"_s},
        {"key=\"unmatched", u"\"unmatched"_s},
        {"key=\"'", u"\"'"_s},
        {"key=a=b", u"a=b"_s},
        {"key=", u""_s},
        {"key=\u3000全角", u"\u3000全角"_s},  // only ASCII blanks are trimmed
        {"key=1\r", u"1"_s},
        {"key=first\nkey=second", u"first"_s},
        {";key=comment", u"default"_s},
        {"key", u"default"_s},
    };
    // Each line is placed alone in section s; the value "default" shows when the line yields no
    // key.
    for (const auto& c : cases) {
        const IniFile ini = utf8Ini((QByteArray("[s]\n") + c.line + "\n").constData());
        EXPECT_EQ(ini.readString(u"s"_s, u"key"_s, u"default"_s), c.expected) << c.line;
    }
    // A key before the first section header belongs to no section, not even the one with an empty
    // name.
    const IniFile outside = utf8Ini("key=before any section\n[s]\n");
    EXPECT_FALSE(outside.hasKey(u""_s, u"key"_s));
    EXPECT_FALSE(outside.hasKey(u"s"_s, u"key"_s));
}

TEST(IniFile, ReadsIntegersAndBooleansAsTheWindowsFormLibraryDid)
{
    // Integers accept a sign, a $ or 0x hex prefix and double quotes around the digits; anything
    // else, such as True or an empty value, falls back to the default.
    const IniFile ini
        = utf8Ini("[n]\ndecimal=-12\nhex=$1F\ncHex=0x1f\nquoted=\"7\"\ntext=True\nempty=\nzero=0\nminus=-1\n");
    EXPECT_EQ(ini.readInteger(u"n"_s, u"decimal"_s, 5), -12);
    EXPECT_EQ(ini.readInteger(u"n"_s, u"hex"_s, 5), 31);
    EXPECT_EQ(ini.readInteger(u"n"_s, u"cHex"_s, 5), 31);
    EXPECT_EQ(ini.readInteger(u"n"_s, u"quoted"_s, 5), 7);
    EXPECT_EQ(ini.readInteger(u"n"_s, u"text"_s, 5), 5);
    EXPECT_EQ(ini.readInteger(u"n"_s, u"empty"_s, 5), 5);
    EXPECT_EQ(ini.readInteger(u"n"_s, u"missing"_s, 5), 5);

    // readBool treats any nonzero integer as true, so -1 reads true and 0 reads false.
    EXPECT_TRUE(ini.readBool(u"n"_s, u"minus"_s, false));
    EXPECT_FALSE(ini.readBool(u"n"_s, u"zero"_s, true));
    // "True" is no integer: the default decides, whichever it is.
    EXPECT_TRUE(ini.readBool(u"n"_s, u"text"_s, true));
    EXPECT_FALSE(ini.readBool(u"n"_s, u"text"_s, false));

    IniFile written;
    written.writeBool(u"b"_s, u"on"_s, true);
    written.writeBool(u"b"_s, u"off"_s, false);
    written.writeInteger(u"b"_s, u"n"_s, -3);
    // Booleans are written as 1 and 0, and a new section comes with its keys in write order.
    EXPECT_EQ(written.toBytes(), QByteArray("[b]\r\non=1\r\noff=0\r\nn=-3\r\n"));
}

TEST(IniFile, KeepsLayoutCommentsAndOrderAcrossWrites)
{
    IniFile ini = utf8Ini("; written by hand\n"
                          "[A]\n"
                          "x=1\n"
                          "; y=commented out\n"
                          "y = 2\n"
                          "\n"
                          "; the B settings\n"
                          "[B]\n"
                          "z=3\n");
    // When written through lower-case names, the existing y line is rewritten as y=20 without its
    // blanks.
    ini.writeString(u"a"_s, u"Y"_s, u"20"_s);
    // A new key goes after the section's last key line, before the blank line and the comment that
    // lead into [B].
    ini.writeString(u"A"_s, u"new"_s, u"n"_s);
    ini.writeString(u"B"_s, u"w"_s, u"4"_s);
    // A section that does not exist is appended at the end; each CR and LF in the value turns into
    // a space, giving two spaces here.
    ini.writeString(u"C"_s, u"k"_s, u"line\r\nbreak"_s);

    EXPECT_EQ(ini.toBytes(),
        QByteArray("; written by hand\r\n"
                   "[A]\r\n"
                   "x=1\r\n"
                   "; y=commented out\r\n"
                   "y=20\r\n"
                   "new=n\r\n"
                   "\r\n"
                   "; the B settings\r\n"
                   "[B]\r\n"
                   "z=3\r\n"
                   "w=4\r\n"
                   "[C]\r\n"
                   "k=line  break\r\n"));
    EXPECT_THAT(ini.sections(), ElementsAre(u"A"_s, u"B"_s, u"C"_s));
    // keys() lists names in file order, with added keys last.
    EXPECT_THAT(ini.keys(u"a"_s), ElementsAre(u"x"_s, u"y"_s, u"new"_s));
}

TEST(IniFile, DuplicatesAreReadAndWrittenAtTheirFirstOccurrence)
{
    // [A] repeats [a] under another case, and k repeats inside [a]; only the first section and the
    // first k are visible, so j in the later [A] cannot be found.
    IniFile ini = utf8Ini("[a]\nk=1\nk=2\n[A]\nk=3\nj=4\n");
    EXPECT_EQ(ini.readString(u"a"_s, u"k"_s, {}), u"1"_s);
    EXPECT_FALSE(ini.hasKey(u"a"_s, u"j"_s));
    EXPECT_THAT(ini.sections(), ElementsAre(u"a"_s));
    EXPECT_THAT(ini.keys(u"a"_s), ElementsAre(u"k"_s));

    ini.writeString(u"a"_s, u"k"_s, u"9"_s);
    // Only the first k changes; the later duplicate line and the hidden section are written back
    // untouched.
    EXPECT_EQ(ini.toBytes(), QByteArray("[a]\r\nk=9\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n"));
}

TEST(IniFile, DeletesKeysAndErasesSections)
{
    IniFile ini = utf8Ini("[a]\nk=1\nj=2\nK=3\n[b]\nx=1\n[A]\nk=4\n");
    // deleteKey removes both k and K from the first section.
    ini.deleteKey(u"A"_s, u"k"_s);
    EXPECT_FALSE(ini.hasKey(u"a"_s, u"k"_s));
    EXPECT_THAT(ini.keys(u"a"_s), ElementsAre(u"j"_s));

    // eraseSection drops every section whose name matches, here both [a] and [A], with all their
    // lines.
    ini.eraseSection(u"A"_s);
    EXPECT_FALSE(ini.hasSection(u"a"_s));
    EXPECT_EQ(ini.toBytes(), QByteArray("[b]\r\nx=1\r\n"));

    // After erasing, writing to the same section creates it afresh.
    ini.writeString(u"a"_s, u"k"_s, u"5"_s);
    EXPECT_EQ(ini.readString(u"a"_s, u"k"_s, {}), u"5"_s);
}

TEST(IniFile, AFileWithByteOrderMarkStaysUtf8)
{
    // Gbk is requested, but the byte order mark makes the text read as UTF-8, and the mark is
    // written back.
    IniFile ini = IniFile::fromBytes(QByteArray("\xEF\xBB\xBF[s]\nk=超声\n"), IniFile::Encoding::Gbk);
    EXPECT_EQ(ini.readString(u"s"_s, u"k"_s, {}), u"超声"_s);
    EXPECT_THAT(ini.sections(), ElementsAre(u"s"_s));
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF[s]\r\nk=超声\r\n"));
}

TEST(IniFile, SavesAtomicallyAndLoadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"打印.ini"_s);

    // Loading a path that does not exist yet gives an empty document that remembers the path.
    IniFile created = IniFile::load(path);
    EXPECT_EQ(created.path(), path);
    EXPECT_TRUE(created.sections().isEmpty());
    created.writeString(u"超声"_s, u"设备"_s, u"型号"_s);
    created.save();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // save writes GBK by default; these are the same bytes as the original in the first test.
    EXPECT_EQ(file.readAll(), QByteArray::fromHex("5bb3acc9f95d0d0ac9e8b1b83dd0cdbac50d0a"));
    EXPECT_EQ(IniFile::load(path).readString(u"超声"_s, u"设备"_s, {}), u"型号"_s);

    // A document loaded as UTF-8 is saved as UTF-8 and must be loaded as UTF-8 again to read its
    // value.
    IniFile own = IniFile::load(dir.filePath(u"own.ini"_s), IniFile::Encoding::Utf8);
    own.writeString(u"s"_s, u"k"_s, u"超声"_s);
    own.save();
    EXPECT_EQ(IniFile::load(own.path(), IniFile::Encoding::Utf8).readString(u"s"_s, u"k"_s, {}), u"超声"_s);
}

TEST(IniFile, ReportsFilesItCannotReadOrWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A folder cannot be read as a file; the code is FileUnreadable and the message names the
    // path.
    const Error unreadable = errorOf([&] { IniFile::load(dir.path()); });
    EXPECT_EQ(unreadable.code(), ErrorCode::FileUnreadable);
    EXPECT_TRUE(unreadable.message().contains(dir.path()));

    const QString huge = dir.filePath(u"huge.ini"_s);
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 64 MiB file is rejected as MalformedFile, so load refuses files at or below that size.
    ASSERT_TRUE(file.resize(64 * 1024 * 1024));
    file.close();
    EXPECT_EQ(errorOf([&] { IniFile::load(huge); }).code(), ErrorCode::MalformedFile);

    const IniFile ini = utf8Ini("[s]\nk=1\n");
    // saveAs into a missing folder fails with FileUnwritable.
    EXPECT_EQ(errorOf([&] { ini.saveAs(dir.filePath(u"no/such/folder.ini"_s)); }).code(), ErrorCode::FileUnwritable);
    // A document built from bytes has no path, so save fails with InvalidArgument.
    EXPECT_EQ(errorOf([&] { ini.save(); }).code(), ErrorCode::InvalidArgument);
}

}  // namespace
}  // namespace rezori
