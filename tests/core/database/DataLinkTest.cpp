/*
 * Tests how OLE DB data-link files are read, parsed, written and described, and how the parsed
 * link turns into connection options. The text after the [oledb] header line is an init string of
 * key=value pairs. parseDataLink takes the raw bytes, the file name to quote in errors, and a
 * PathMap that resolves SQLite file paths against the station folder. Helpers build Windows-style
 * UTF-16LE bytes, wrap an init string in the standard header, and capture the Error a call throws.
 * Cases cover encodings, engine choice by provider, quoting, the server forms of each engine,
 * refusals that name the file but never the password, encryption keys, and a written file's
 * permissions and round trip.
 */
#include "core/database/DataLink.h"

#include "TestFiles.h"
#include "core/Error.h"
#include "core/database/ConnectionOptions.h"
#include "core/station/PathMap.h"
#include "core/text/GbkCodec.h"
#include "core/text/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace rezori {
namespace {

// PathMap rooted at /station with no drive entries, which is all a non-SQLite link needs.
const PathMap kNoStation(u"/station"_s);
// The two lines a data-link file carries before its init string, with Windows CRLF line ends.
const QString kHeader = u"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"_s;

// UTF-16LE with a byte-order mark, as Windows saves a data-link file.
QByteArray windowsBytes(const QString& text)
{
    // Byte-order mark FF FE, then each UTF-16 code unit with its low byte first; 'A' (0x0041)
    // becomes 41 00.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

DataLink parsed(const QString& initString, const PathMap& paths = kNoStation)
{
    // Wraps an init string in the header, ends it with CRLF and hands parseDataLink UTF-8 bytes
    // under the name main.udl.
    return parseDataLink((kHeader + initString + u"\r\n"_s).toUtf8(), u"main.udl"_s, paths);
}

Error errorOf(const std::function<void()>& action)
{
    // Only Error is caught; any other exception escapes and fails the test.
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    // When nothing is thrown, the failure is recorded without stopping the test, and an
    // InvalidArgument error with an empty message is returned so the caller's checks still run.
    ADD_FAILURE() << "no Error thrown";
    return Error(ErrorCode::InvalidArgument, {});
}

TEST(DataLink, ReadsTheFileInEachEncodingAStationMeets)
{
    // The same file in five byte forms must parse to the same link: port 0 when none is given, and
    // the unrecognised Persist Security Info kept in otherProperties.
    const QString text = kHeader
        + u"Provider=SQLOLEDB.1;Password=sa123;Persist Security Info=True;User ID=sa;Initial Catalog=超声库;"
          u"Data Source=192.168.1.10\r\n"_s;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16LE as Windows writes it", windowsBytes(text)},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8", text.toUtf8()},
        {"GBK from a Chinese editor", encodeGbk(text)},
        {"LF line ends", text.toUtf8().replace("\r\n", "\n")},
    };
    for (const auto& c : cases) {
        const DataLink link = parseDataLink(c.bytes, u"main.udl"_s, kNoStation);
        EXPECT_EQ(link.fileName, u"main.udl"_s) << c.name;
        EXPECT_EQ(link.provider, u"SQLOLEDB.1"_s) << c.name;
        EXPECT_EQ(link.engine, DatabaseEngine::SqlServer) << c.name;
        EXPECT_EQ(link.host, u"192.168.1.10"_s) << c.name;
        EXPECT_EQ(link.port, 0) << c.name;
        EXPECT_EQ(link.database, u"超声库"_s) << c.name;
        EXPECT_EQ(link.user, u"sa"_s) << c.name;
        EXPECT_EQ(link.password, u"sa123"_s) << c.name;
        EXPECT_FALSE(link.integratedSecurity) << c.name;
        EXPECT_EQ(link.otherProperties, (QMap<QString, QString> {{u"Persist Security Info"_s, u"True"_s}})) << c.name;
    }
}

TEST(DataLink, ChoosesTheEngineByProvider)
{
    // Both SQL Server provider families map to SqlServer with or without a version suffix, and
    // case does not matter. Providers starting with PostgreSQL, or naming SQLite, choose those
    // engines.
    const struct {
        const char* provider;
        DatabaseEngine engine;
    } cases[] = {
        {"SQLOLEDB", DatabaseEngine::SqlServer},
        {"sqloledb.1", DatabaseEngine::SqlServer},
        {"SQLNCLI10", DatabaseEngine::SqlServer},
        {"SQLNCLI11.1", DatabaseEngine::SqlServer},
        {"MSOLEDBSQL", DatabaseEngine::SqlServer},
        {"MSOLEDBSQL.1", DatabaseEngine::SqlServer},
        {"MSOLEDBSQL19", DatabaseEngine::SqlServer},
        {"PostgreSQL", DatabaseEngine::PostgreSql},
        {"postgresql OLE DB Provider", DatabaseEngine::PostgreSql},
        {"SQLite", DatabaseEngine::Sqlite},
    };
    for (const auto& c : cases) {
        // Spaces around the provider value are trimmed; the stored provider equals the name
        // without them.
        const DataLink link = parsed(u"Provider= %1 ;Data Source=db"_s.arg(QLatin1String(c.provider)));
        EXPECT_EQ(link.engine, c.engine) << c.provider;
        EXPECT_EQ(link.provider, QString::fromLatin1(c.provider)) << c.provider;
    }
}

TEST(DataLink, ReadsQuotedValuesAndKeysInAnyCase)
{
    // Double quotes protect semicolons, with "" inside giving one quote, and single quotes work
    // the same way with ''. Key case and surrounding spaces are ignored, an empty segment is
    // skipped, and SSPI turns integratedSecurity on. A quoted Extended Properties value is kept
    // whole.
    const DataLink link
        = parsed(uR"(  provider = SQLOLEDB.1 ; PASSWORD = "a;b""c" ;user id='o''neil; x';Integrated Security=SSPI;)"
                 uR"(Initial Catalog=first;initial catalog=second;Data Source=db;;Application Name = Rezori US ;)"
                 uR"(Extended Properties="Trusted=1;x=2")"_s);
    EXPECT_EQ(link.password, uR"(a;b"c)"_s);
    EXPECT_EQ(link.user, u"o'neil; x"_s);
    EXPECT_TRUE(link.integratedSecurity);
    EXPECT_EQ(link.database, u"second"_s);  // the last of a repeated key counts
    EXPECT_EQ(link.host, u"db"_s);
    EXPECT_EQ(link.otherProperties,
        (QMap<QString, QString> {
            {u"Application Name"_s, u"Rezori US"_s}, {u"Extended Properties"_s, u"Trusted=1;x=2"_s}}));
}

TEST(DataLink, ReadsTheServerOfEachEngine)
{
    // SQL Server Data Source may hold host\instance, a ",port" suffix and a tcp: prefix in any
    // case; "(local)" and "." become localhost. PostgreSQL takes host:port, or a Port key, and
    // reads the database from Initial Catalog or Location.
    const struct {
        const char* initString;
        const char* host;
        const char* instance;
        int port;
        const char* database;
    } cases[] = {
        {"Provider=SQLOLEDB.1;Data Source=CS-SERVER", "CS-SERVER", "", 0, ""},
        {"Provider=SQLOLEDB.1;Data Source=cs-server\\SQLEXPRESS", "cs-server", "SQLEXPRESS", 0, ""},
        {"Provider=SQLOLEDB.1;Data Source=10.0.0.5,1533", "10.0.0.5", "", 1533, ""},
        {"Provider=SQLNCLI11;Data Source=tcp:10.0.0.5,1533", "10.0.0.5", "", 1533, ""},
        {"Provider=SQLOLEDB.1;Data Source=TCP:host\\inst, 1433 ", "host", "inst", 1433, ""},
        {"Provider=SQLOLEDB.1;Data Source=(local)", "localhost", "", 0, ""},
        {"Provider=SQLOLEDB.1;Data Source=.\\SQLEXPRESS", "localhost", "SQLEXPRESS", 0, ""},
        {"Provider=PostgreSQL;Data Source=pg.example:5433;Initial Catalog=rezori", "pg.example", "", 5433, "rezori"},
        {"Provider=PostgreSQL;Data Source=pg.example;Initial Catalog=rezori", "pg.example", "", 0, "rezori"},
        {"Provider=PostgreSQL OLE DB Provider;Data Source=pg;Location=rezori;Port=6543", "pg", "", 6543, "rezori"},
        {"Provider=PostgreSQL;Data Source=pg:5433;Port=6543", "pg", "", 5433, ""},  // Data Source's port wins
        {"Provider=PostgreSQL;Data Source=", "", "", 0, ""},  // the local socket
    };
    for (const auto& c : cases) {
        const DataLink link = parsed(QString::fromUtf8(c.initString));
        EXPECT_EQ(link.host, QString::fromUtf8(c.host)) << c.initString;
        EXPECT_EQ(link.instance, QString::fromUtf8(c.instance)) << c.initString;
        EXPECT_EQ(link.port, c.port) << c.initString;
        EXPECT_EQ(link.database, QString::fromUtf8(c.database)) << c.initString;
        // Port and Location are consumed, so nothing is left over in otherProperties.
        EXPECT_TRUE(link.otherProperties.isEmpty()) << c.initString;
    }
}

TEST(DataLink, FindsTheSqliteFileThroughThePathMap)
{
    // Relative Windows paths land under the station folder with slashes, and ".." cannot climb
    // above it: ..\..\etc resolves to /station/etc. The D: drive is mapped through addEntry, and
    // an absolute Unix path is kept as given.
    PathMap paths(u"/station"_s);
    paths.addEntry(u"D:\\"_s, u"/srv/d"_s);
    const struct {
        const char* dataSource;
        const char* file;
    } cases[] = {
        {"rezori.db", "/station/rezori.db"},
        {"data\\rezori.db", "/station/data/rezori.db"},
        {"..\\..\\etc\\rezori.db", "/station/etc/rezori.db"},
        {"D:\\cs\\rezori.db", "/srv/d/cs/rezori.db"},
        {"/var/lib/rezori/rezori.db", "/var/lib/rezori/rezori.db"},
    };
    for (const auto& c : cases) {
        const DataLink link = parsed(u"Provider=SQLite;Data Source="_s + QString::fromUtf8(c.dataSource), paths);
        EXPECT_EQ(link.database, QString::fromUtf8(c.file)) << c.dataSource;
    }
}

TEST(DataLink, RefusesWhatItCannotConnectToAndNamesTheFile)
{
    // Each case must raise the given code. The message must name the file and the listed word, and
    // must never contain the password. Access providers are refused with a message that points to
    // Access and to PostgreSQL.
    const struct {
        const char* text;
        ErrorCode code;
        const char* mentions;  // besides the file name
    } cases[] = {
        {"[oledb]\r\n; comment\r\nProvider=Microsoft.Jet.OLEDB.4.0;Password=S3cr;Data Source=D:\\cs.mdb",
            ErrorCode::InvalidArgument, "Access"},
        {"[oledb]\r\nProvider=Microsoft.ACE.OLEDB.12.0;Password=S3cr;Data Source=cs.accdb", ErrorCode::InvalidArgument,
            "PostgreSQL"},
        {"[oledb]\r\nProvider=MSDASQL.1;Password=S3cr;Data Source=cs", ErrorCode::InvalidArgument, "MSDASQL.1"},
        {"[oledb]\r\nPassword=S3cr;Data Source=cs", ErrorCode::InvalidArgument, "Provider"},
        {"Provider=SQLOLEDB.1;Password=S3cr;Data Source=cs", ErrorCode::MalformedFile, "[oledb]"},
        {"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n\r\n", ErrorCode::MalformedFile,
            "[oledb]"},
        {"[oledb]\r\nProvider=SQLOLEDB.1;Password=\"S3cr;x", ErrorCode::MalformedFile, "Password"},
        {"[oledb]\r\nProvider=SQLOLEDB.1;Password=\"S3cr\"x;Data Source=cs", ErrorCode::MalformedFile, "Password"},
        {"[oledb]\r\nProvider=SQLOLEDB.1;S3cr;Data Source=cs", ErrorCode::MalformedFile, "="},
        {"[oledb]\r\nProvider=SQLOLEDB.1;Password=S3cr;Data Source=cs,70000", ErrorCode::MalformedFile, "70000"},
        {"[oledb]\r\nProvider=PostgreSQL;Password=S3cr;Data Source=pg:x", ErrorCode::MalformedFile, "端口"},
        {"[oledb]\r\nProvider=SQLite;Password=S3cr;Data Source= ", ErrorCode::MalformedFile, "SQLite"},
    };
    for (const auto& c : cases) {
        const Error error = errorOf([&] { parseDataLink(QByteArray(c.text), u"/station/main.udl"_s, kNoStation); });
        EXPECT_EQ(error.code(), c.code) << c.text;
        EXPECT_TRUE(error.message().contains(u"/station/main.udl"_s)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.mentions))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(u"S3cr"_s)) << error.message().toStdString();
    }
}

// A site that requires TLS says so in the data-link file; the connection is
// asked for it, and a word libpq does not know never reaches its options.
TEST(DataLink, EncryptionKeysReachTheConnection)
{
    // For SQL Server, True, Mandatory and Strict in any key case end the connection string with
    // ;Encryption=require, while False and Optional add nothing. For PostgreSQL, sslmode is
    // lowercased, Use Encryption=True gives require, and with both keys the sslmode value is used.
    const struct {
        const char* initString;
        const char* option;  // in the connect options or connection string; empty: none
    } cases[] = {
        {"Provider=SQLOLEDB.1;Data Source=db;Use Encryption for Data=True", ";Encryption=require"},
        {"Provider=MSOLEDBSQL19;Data Source=db;Use Encryption for Data=Mandatory", ";Encryption=require"},
        {"Provider=MSOLEDBSQL19;Data Source=db;use encryption for data=Strict", ";Encryption=require"},
        {"Provider=SQLOLEDB.1;Data Source=db;Use Encryption for Data=False", ""},
        {"Provider=SQLOLEDB.1;Data Source=db;Use Encryption for Data=Optional", ""},
        {"Provider=PostgreSQL;Data Source=db;sslmode=verify-full", ";sslmode=verify-full"},
        {"Provider=PostgreSQL;Data Source=db;SSLMode=Require", ";sslmode=require"},
        {"Provider=PostgreSQL;Data Source=db;Use Encryption for Data=True", ";sslmode=require"},
        {"Provider=PostgreSQL;Data Source=db;Use Encryption for Data=True;sslmode=verify-ca", ";sslmode=verify-ca"},
        {"Provider=PostgreSQL;Data Source=db", ""},
    };
    for (const auto& c : cases) {
        const DataLink link = parsed(QString::fromUtf8(c.initString));
        const QString options = link.engine == DatabaseEngine::PostgreSql ? postgreSqlConnectOptions(link)
                                                                           : sqlServerConnectionString(link);
        const QString option = QString::fromUtf8(c.option);
        if (option.isEmpty()) {
            // Searching for "ncryption" matches the option with either initial case.
            EXPECT_FALSE(options.contains(u"ncryption"_s) || options.contains(u"sslmode"_s)) << c.initString;
        } else {
            EXPECT_TRUE(options.endsWith(option)) << c.initString << " gives " << options.toStdString();
        }
        // Written and read again, the link asks the same.
        QTemporaryDir dir;
        // Writing and then reading back must keep encrypt and sslMode unchanged.
        writeDataLink(dir.filePath(u"x.udl"_s), link);
        const DataLink again = readDataLink(dir.filePath(u"x.udl"_s), kNoStation);
        EXPECT_EQ(again.encrypt, link.encrypt) << c.initString;
        EXPECT_EQ(again.sslMode, link.sslMode) << c.initString;
    }
    // An sslmode with extra words, an unknown mode, or a quoted value hiding another option is
    // refused as malformed.
    for (const char* bad : {"sslmode=require host=elsewhere", "sslmode=on", "sslmode='require;x=y'"}) {
        const Error error = errorOf([&] { parsed(u"Provider=PostgreSQL;Data Source=db;"_s + QString::fromUtf8(bad)); });
        EXPECT_EQ(error.code(), ErrorCode::MalformedFile) << bad;
    }
}

TEST(DataLink, ReadingSaysWhenNoFileIsSetOrItIsMissing)
{
    // An empty file name is FileMissing with a not-set message; a missing path is FileMissing
    // naming that path; a directory is FileUnreadable.
    const Error unset = errorOf([] { readDataLink(QString(), kNoStation); });
    EXPECT_EQ(unset.code(), ErrorCode::FileMissing);
    EXPECT_TRUE(unset.message().contains(u"没有设置"_s)) << unset.message().toStdString();

    QTemporaryDir folder;
    const QString missing = folder.filePath(u"main.udl"_s);
    const Error absent = errorOf([&] { readDataLink(missing, kNoStation); });
    EXPECT_EQ(absent.code(), ErrorCode::FileMissing);
    EXPECT_TRUE(absent.message().contains(missing)) << absent.message().toStdString();

    EXPECT_EQ(errorOf([&] { readDataLink(folder.path(), kNoStation); }).code(), ErrorCode::FileUnreadable);
}

TEST(DataLink, DescriptionLeavesThePasswordOut)
{
    // For each engine the description leaves the password out but names the file and the database.
    for (const char* initString : {
             "Provider=SQLOLEDB.1;Password=Pw-9x;User ID=sa;Initial Catalog=cs;Data Source=srv\\inst,1533",
             "Provider=PostgreSQL;Password=Pw-9x;User ID=rezori;Initial Catalog=cs;Data Source=srv:5433",
             "Provider=SQLite;Password=Pw-9x;Data Source=cs.db",
         }) {
        const QString description = parsed(QString::fromUtf8(initString)).describe();
        EXPECT_FALSE(description.contains(u"Pw-9x"_s)) << description.toStdString();
        EXPECT_TRUE(description.contains(u"main.udl"_s)) << description.toStdString();
        EXPECT_TRUE(description.contains(u"cs"_s)) << description.toStdString();
    }
    const QString sqlServer = parsed(u"Provider=SQLOLEDB.1;Password=Pw-9x;User ID=sa;Initial Catalog=cs;"
                                     u"Data Source=srv\\inst,1533"_s)
                                  .describe();
    // The SQL Server description also shows the engine name, host\instance, port and user.
    for (const QString& part : {u"SQL Server"_s, u"srv\\inst"_s, u"1533"_s, u"sa"_s})
        EXPECT_TRUE(sqlServer.contains(part)) << sqlServer.toStdString();
}

TEST(DataLink, WrittenFileIsOwnerOnlyAndReadsBackUnchanged)
{
    QTemporaryDir station;
    const PathMap paths(station.path());
    const QString fileName = station.filePath(u"main.udl"_s);
    // The file is created first with group and other read bits, so the 0600 check below shows that
    // writing resets existing permissions.
    test::writeFile(fileName, "old");
    ASSERT_TRUE(
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    DataLink sqlServer;
    sqlServer.provider = u"SQLOLEDB.1"_s;
    sqlServer.engine = DatabaseEngine::SqlServer;
    sqlServer.host = u"cs-server"_s;
    sqlServer.instance = u"SQLEXPRESS"_s;
    sqlServer.port = 1533;
    sqlServer.database = u"超声检查"_s;
    sqlServer.user = u"sa"_s;
    // Leading and trailing spaces, both quote kinds, ';' and '=' must all survive being written
    // and read back.
    sqlServer.password = uR"( p;a'ss"w=d )"_s;
    sqlServer.otherProperties = {{u"Persist Security Info"_s, u"True"_s}, {u"Application Name"_s, u"it's"_s}};

    DataLink postgreSql;
    postgreSql.provider = u"PostgreSQL"_s;
    postgreSql.engine = DatabaseEngine::PostgreSql;
    postgreSql.host = u"pg.example"_s;
    postgreSql.port = 5433;
    postgreSql.database = u"rezori"_s;
    postgreSql.user = u"station"_s;
    postgreSql.password = u"\"quoted\";"_s;

    DataLink sqlite;
    sqlite.provider = u"SQLite"_s;
    sqlite.engine = DatabaseEngine::Sqlite;
    // A SQLite path in a non-ASCII subfolder, read back through a PathMap rooted at the station,
    // must resolve to the same absolute path.
    sqlite.database = station.filePath(u"数据/rezori.db"_s);

    // Each link is copied, so setting fileName leaves the originals unchanged.
    for (DataLink link : {sqlServer, postgreSql, sqlite}) {
        link.fileName = fileName;
        writeDataLink(fileName, link);

        struct stat status { };
        ASSERT_EQ(::stat(QFile::encodeName(fileName).constData(), &status), 0);
        // Masking with 0777 compares only the permission bits.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << link.provider.toStdString();
        const QByteArray bytes = test::readFile(fileName);
        // The written file starts with the header in UTF-16LE with a byte-order mark and ends with
        // CRLF encoded as \r\0\n\0.
        EXPECT_TRUE(bytes.startsWith(windowsBytes(kHeader))) << link.provider.toStdString();
        EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4))) << link.provider.toStdString();

        const DataLink reread = readDataLink(fileName, paths);
        EXPECT_EQ(reread.fileName, link.fileName);
        EXPECT_EQ(reread.provider, link.provider);
        EXPECT_EQ(reread.engine, link.engine);
        EXPECT_EQ(reread.host, link.host);
        EXPECT_EQ(reread.instance, link.instance);
        EXPECT_EQ(reread.port, link.port);
        EXPECT_EQ(reread.database, link.database);
        EXPECT_EQ(reread.user, link.user);
        EXPECT_EQ(reread.password, link.password);
        EXPECT_EQ(reread.integratedSecurity, link.integratedSecurity);
        EXPECT_EQ(reread.otherProperties, link.otherProperties);
    }
}

TEST(DataLink, WritingRefusesALineBreakThatWouldCutTheFile)
{
    QTemporaryDir station;
    const QString fileName = station.filePath(u"main.udl"_s);
    DataLink link;
    link.engine = DatabaseEngine::PostgreSql;
    link.host = u"pg"_s;
    // A CRLF inside a value would start a new line holding its own Provider key.
    link.password = u"line\r\nProvider=SQLite"_s;
    const Error error = errorOf([&] { writeDataLink(fileName, link); });
    EXPECT_EQ(error.code(), ErrorCode::InvalidArgument);
    // The write is refused with InvalidArgument, the message does not quote the value, and no file
    // is created.
    EXPECT_FALSE(error.message().contains(u"line"_s)) << error.message().toStdString();
    EXPECT_FALSE(QFile::exists(fileName));
}

}  // namespace
}  // namespace rezori
