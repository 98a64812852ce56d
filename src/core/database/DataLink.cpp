/*
 * Reads and writes OLE DB data-link files as DataLink values. A file holds an "[oledb]" section
 * whose first non-comment line is a Key=Value initialisation string. readDataLink bounds the file
 * size; parseDataLink decodes UTF-16LE, UTF-8 or GBK, extracts the init string and splits it into
 * InitProperties. It then takes the known keys one by one, so whatever is left becomes
 * otherProperties; the provider chooses the engine, and the Data Source is read per engine.
 * writeDataLink reverses this, quoting values where needed, and saves UTF-16LE with a byte-order
 * mark through QSaveFile.
 */
#include "core/database/DataLink.h"

#include "core/Error.h"
#include "core/station/PathMap.h"
#include "core/text/GbkCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <utility>

namespace rezori {

namespace {

// A data-link file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// The header is matched without regard to case on reading and written exactly as given.
const QString kSectionHeader = QStringLiteral("[oledb]");
// This is written after the header; since it starts with ";", initString skips it when reading.
const QString kCommentLine = QStringLiteral("; Everything after this line is an OLE DB initstring");

// Provider names, matched whole and without regard to case. A family without
// an engine is refused with the Access message.
struct ProviderFamily {
    QRegularExpression name;
    // nullopt marks a family that is recognised only so that it can be refused.
    std::optional<DatabaseEngine> engine;
};

const QList<ProviderFamily>& providerFamilies()
{
    const auto family = [](const char* pattern, std::optional<DatabaseEngine> engine) {
        // anchoredPattern makes each pattern match the whole provider name, so "SQLOLEDB.1" is SQL
        // Server while "SQLOLEDBX" matches no family.
        return ProviderFamily {QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)),
                                   QRegularExpression::CaseInsensitiveOption),
            engine};
    };
    // The list is built once, on first use, and engineOf stops at the first family that matches.
    static const QList<ProviderFamily> families {
        family(R"(SQLOLEDB(\.\d+)?)", DatabaseEngine::SqlServer),
        family(R"(SQLNCLI\d*(\.\d+)?)", DatabaseEngine::SqlServer),
        family(R"(MSOLEDBSQL\d*(\.\d+)?)", DatabaseEngine::SqlServer),
        family(R"(PostgreSQL.*)", DatabaseEngine::PostgreSql),
        family(R"(SQLite(\.\d+)?)", DatabaseEngine::Sqlite),
        family(R"(Microsoft\.(Jet|ACE)\.OLEDB\..*)", std::nullopt),
    };
    return families;
}

QString engineName(DatabaseEngine engine)
{
    switch (engine) {
    case DatabaseEngine::SqlServer:
        return QStringLiteral("SQL Server");
    case DatabaseEngine::PostgreSql:
        return QStringLiteral("PostgreSQL");
    case DatabaseEngine::Sqlite:
        return QStringLiteral("SQLite");
    }
    return {};
}

// Used only when a link being written carries no provider name of its own.
QString defaultProvider(DatabaseEngine engine)
{
    switch (engine) {
    case DatabaseEngine::SqlServer:
        return QStringLiteral("SQLOLEDB.1");
    case DatabaseEngine::PostgreSql:
        return QStringLiteral("PostgreSQL");
    case DatabaseEngine::Sqlite:
        return QStringLiteral("SQLite");
    }
    return {};
}

Error malformed(const QString& fileName, const QString& reason)
{
    return Error(ErrorCode::MalformedFile, QStringLiteral("数据连接文件 %1 格式错误：%2").arg(fileName, reason));
}

QString decodedText(const QByteArray& bytes)
{
    // A UTF-16LE byte-order mark, as writeDataLink writes; the mark itself is dropped. The next
    // check does the same for UTF-8's mark.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    // Without a mark: UTF-8, or GBK when a Chinese editor saved it in the local code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? decodeGbk(bytes) : text;
}

// The first line after "[oledb]" that is neither blank nor a comment.
QString initString(const QString& text, const QString& fileName)
{
    bool inSection = false;
    // Splitting on "\n" alone leaves the "\r" of CRLF lines, which trimmed() removes.
    for (const QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        if (!inSection) {
            inSection = line.compare(kSectionHeader, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
            return line.toString();
    }
    // Also reached when the header is present but only blank or comment lines follow it.
    throw malformed(fileName, QStringLiteral("没有 [oledb] 节或连接字符串"));
}

// The "Key=Value" pairs of an initialisation string in their order. Keys are
// trimmed; names are looked up without regard to case, the last one counting.
class InitProperties {
public:
    InitProperties(QStringView text, const QString& fileName);

    // The value of `key`, removed from the properties; empty when absent.
    QString take(QStringView key);
    // Keys keep their spelling here. QMap sorts them, and of two keys spelt exactly alike it keeps
    // the later one.
    QMap<QString, QString> rest() const;

private:
    // A list rather than a map, so that take() can find every spelling of a key regardless of
    // case.
    QList<std::pair<QString, QString>> pairs_;
};

// Reasons name no value: a broken value may be part of a password.
InitProperties::InitProperties(QStringView text, const QString& fileName)
{
    const qsizetype size = text.size();
    const auto skipBlanks = [&](qsizetype i) {
        while (i < size && text[i].isSpace())
            ++i;
        return i;
    };

    qsizetype i = 0;
    while (i < size) {
        // Each round reads one item starting at i. If no "=" comes before the next ";", the item
        // must be blank, so ";;" and a trailing ";" pass while "abc;" is refused.
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            const qsizetype end = semicolon < 0 ? size : semicolon;
            if (!text.sliced(i, end - i).trimmed().isEmpty())
                throw malformed(fileName, QStringLiteral("连接字符串中有一项没有“=”"));
            i = end + 1;
            continue;
        }
        const QString key = text.sliced(i, equals - i).trimmed().toString();
        if (key.isEmpty())
            throw malformed(fileName, QStringLiteral("连接字符串中有一项没有名称"));

        QString value;
        i = skipBlanks(equals + 1);
        // In a quoted value the same quote doubled stands for one: Password="a""b" gives a"b. The
        // other quote character needs no escape.
        if (i < size && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
            const QChar quote = text[i++];
            for (;;) {
                if (i >= size)
                    throw malformed(fileName, QStringLiteral("属性 %1 的引号没有结束").arg(key));
                if (text[i] == quote) {
                    if (i + 1 < size && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    break;
                }
                value += text[i++];
            }
            // After the closing quote only blanks may come before the ";" or the end of the
            // string.
            i = skipBlanks(i + 1);
            if (i < size && text[i] != QLatin1Char(';'))
                throw malformed(fileName, QStringLiteral("属性 %1 的引号后面还有文字").arg(key));
        } else {
            // An unquoted value runs to the next ";" and is trimmed, so it can hold neither ";"
            // nor outer blanks; quotedIfNeeded quotes exactly those cases on writing.
            semicolon = text.indexOf(QLatin1Char(';'), i);
            const qsizetype end = semicolon < 0 ? size : semicolon;
            value = text.sliced(i, end - i).trimmed().toString();
            i = end;
        }
        pairs_.append({key, value});
        // Both branches leave i on the ";" or at size, so this step moves past the separator.
        ++i;  // past the ";"
    }
}

QString InitProperties::take(QStringView key)
{
    QString value;
    // Removes every pair whose key matches without regard to case and keeps the last one's value.
    // Duplicates such as "password" and "Password" therefore all leave, and none reaches rest().
    pairs_.removeIf([&](const std::pair<QString, QString>& pair) {
        if (pair.first.compare(key, Qt::CaseInsensitive) != 0)
            return false;
        value = pair.second;
        return true;
    });
    return value;
}

QMap<QString, QString> InitProperties::rest() const
{
    QMap<QString, QString> properties;
    for (const auto& [key, value] : pairs_)
        properties.insert(key, value);
    return properties;
}

DatabaseEngine engineOf(const QString& provider, const QString& fileName)
{
    // take() returns empty both for a missing Provider and for an empty one, so both fail here.
    if (provider.isEmpty()) {
        throw Error(ErrorCode::InvalidArgument,
            QStringLiteral("数据连接文件 %1 没有指定数据提供程序（Provider）").arg(fileName));
    }
    for (const ProviderFamily& family : providerFamilies()) {
        if (!family.name.match(provider).hasMatch())
            continue;
        if (family.engine)
            return *family.engine;
        throw Error(ErrorCode::InvalidArgument,
            QStringLiteral("数据连接文件 %1 使用 Access/Jet 数据提供程序 %2，本系统不支持 Access 数据库。"
                           "请把数据库迁移到 SQL Server、PostgreSQL 或 SQLite 后再连接。")
                .arg(fileName, provider));
    }
    throw Error(ErrorCode::InvalidArgument,
        QStringLiteral("数据连接文件 %1 中的数据提供程序 %2 不受支持，本系统支持 SQL Server、PostgreSQL 和 SQLite")
            .arg(fileName, provider));
}

int portNumber(QStringView text, const QString& fileName)
{
    bool ok = false;
    // toInt fails on text such as "1433x", and the range check refuses 0 and anything above 65535.
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw malformed(fileName, QStringLiteral("端口号“%1”无效").arg(text.trimmed()));
    return port;
}

// "host", "host\instance", "host,port", "tcp:host,port"; "(local)" and "." are this machine.
void readSqlServerSource(DataLink& link, QString source)
{
    source = source.trimmed();
    // Example: "tcp:db1\SQLEXPRESS,1433" loses the prefix, takes port 1433 from after the comma,
    // then instance "SQLEXPRESS", leaving host "db1".
    if (source.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        source.remove(0, 4);
    if (const qsizetype comma = source.indexOf(QLatin1Char(',')); comma >= 0) {
        // The port is cut off first so that it never ends up inside the instance name.
        link.port = portNumber(QStringView(source).sliced(comma + 1), link.fileName);
        source.truncate(comma);
    }
    if (const qsizetype backslash = source.indexOf(QLatin1Char('\\')); backslash >= 0) {
        link.instance = source.sliced(backslash + 1).trimmed();
        source.truncate(backslash);
    }
    source = source.trimmed();
    if (source.isEmpty() || source == QLatin1String(".")
        || source.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        source = QStringLiteral("localhost");
    link.host = source;
}

// "host" or "host:port"; an address with several colons (IPv6) is a host without port.
void readPostgreSqlSource(DataLink& link, InitProperties& properties, const QString& source)
{
    link.host = source.trimmed();
    // With exactly one colon, "pg1:5433" gives host "pg1" and port 5433; "::1" has two colons and
    // stays a host.
    if (link.host.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = link.host.indexOf(QLatin1Char(':'));
        link.port = portNumber(QStringView(link.host).sliced(colon + 1), link.fileName);
        link.host = link.host.first(colon).trimmed();
    }
    // The PostgreSQL OLE DB providers name the database "Location" and may give "Port" apart.
    const QString location = properties.take(u"Location");
    if (link.database.isEmpty())
        link.database = location;
    // A port given in Data Source wins over a separate Port property.
    if (const QString port = properties.take(u"Port"); link.port == 0 && !port.isEmpty())
        link.port = portNumber(port, link.fileName);
}

// libpq's sslmode values.
const QStringList kSslModes {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
    QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// "Use Encryption for Data" as the OLE DB providers write it: a boolean in
// the older ones, Optional, Mandatory or Strict in the newer.
bool isEncryptionAsked(const QString& value)
{
    static const QStringList asked {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("1"),
        QStringLiteral("mandatory"), QStringLiteral("strict")};
    // Anything else, including "Optional", "false" and an empty value, means no encryption.
    return asked.contains(value.trimmed().toLower());
}

QString dataSourceOf(const DataLink& link)
{
    QString source;
    switch (link.engine) {
    case DatabaseEngine::SqlServer:
        source = link.host;
        if (!link.instance.isEmpty())
            source += QLatin1Char('\\') + link.instance;
        // Written back in the form readSqlServerSource reads, host\instance,port, with the parts
        // that are unset left out.
        if (link.port != 0)
            source += QLatin1Char(',') + QString::number(link.port);
        break;
    case DatabaseEngine::PostgreSql:
        source = link.host;
        if (link.port != 0)
            source += QLatin1Char(':') + QString::number(link.port);
        break;
    case DatabaseEngine::Sqlite:
        // For SQLite the file path is the data source, and Initial Catalog is not written.
        source = link.database;
        break;
    }
    return source;
}

QString quotedIfNeeded(const QString& value)
{
    // Quotes are needed only where an unquoted value would be read back differently: when it holds
    // ";" or a quote character, or has blanks at either end.
    const bool needsQuotes = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\''))
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    // Double quotes are used unless the value holds a double quote and no single one, and the
    // chosen quote is doubled inside. So a"b becomes 'a"b', and a'b"c becomes "a'b""c".
    const QChar quote
        = value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\'')) ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + QString(value).replace(quote, QString(2, quote)) + quote;
}

}  // namespace

// Used in error messages: it names the login but never the password.
QString DataLink::describe() const
{
    if (engine == DatabaseEngine::Sqlite)
        return QStringLiteral("数据连接 %1：SQLite，数据库文件 %2").arg(fileName, database);
    QString server = host.isEmpty() ? QStringLiteral("本机") : host;
    if (!instance.isEmpty())
        server += QLatin1Char('\\') + instance;
    const QString login = integratedSecurity ? QStringLiteral("Windows 集成身份验证")
        : user.isEmpty()                     ? QStringLiteral("（未指定）")
                                             : user;
    return QStringLiteral("数据连接 %1：%2，服务器 %3，端口 %4，数据库 %5，用户 %6")
        .arg(fileName, engineName(engine), server, port == 0 ? QStringLiteral("默认") : QString::number(port), database,
            login);
}

DataLink parseDataLink(const QByteArray& bytes, const QString& fileName, const PathMap& paths)
{
    // Decoding, finding the init string and splitting all happen before any key is read, so a
    // malformed string fails before the provider is checked.
    InitProperties properties(initString(decodedText(bytes), fileName), fileName);

    DataLink link;
    link.fileName = fileName;
    // Each take() removes its key, so the keys taken here decide what is left for otherProperties.
    link.provider = properties.take(u"Provider");
    link.engine = engineOf(link.provider, fileName);
    const QString dataSource = properties.take(u"Data Source");
    link.database = properties.take(u"Initial Catalog");
    link.user = properties.take(u"User ID");
    link.password = properties.take(u"Password");
    const QString integrated = properties.take(u"Integrated Security").trimmed();
    // Only SSPI, true or yes, in any case, count as integrated security; any other value, or none,
    // means a login with user name and password.
    link.integratedSecurity = integrated.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0
        || integrated.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || integrated.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;

    link.encrypt = isEncryptionAsked(properties.take(u"Use Encryption for Data"));
    // Lower-cased before the check, so "Require" is accepted and stored as "require".
    link.sslMode = properties.take(u"sslmode").trimmed().toLower();
    if (!link.sslMode.isEmpty() && !kSslModes.contains(link.sslMode))
        throw malformed(fileName, QStringLiteral("sslmode 只能是 %1").arg(kSslModes.join(QStringLiteral("、"))));

    switch (link.engine) {
    case DatabaseEngine::SqlServer:
        readSqlServerSource(link, dataSource);
        break;
    case DatabaseEngine::PostgreSql:
        readPostgreSqlSource(link, properties, dataSource);
        break;
    case DatabaseEngine::Sqlite:
        if (dataSource.trimmed().isEmpty()) {
            throw Error(ErrorCode::MalformedFile,
                QStringLiteral("数据连接文件 %1 没有指定 SQLite 数据库文件（Data Source）").arg(fileName));
        }
        // For SQLite this replaces whatever Initial Catalog set above.
        link.database = paths.toLocal(dataSource.trimmed());
        break;
    }
    // Only the keys not taken above remain, to be written back unchanged by writeDataLink.
    link.otherProperties = properties.rest();
    return link;
}

DataLink readDataLink(const QString& fileName, const PathMap& paths)
{
    if (fileName.isEmpty())
        throw Error(ErrorCode::FileMissing, QStringLiteral("没有设置数据连接文件，无法连接数据库"));
    const QFileInfo info(fileName);
    if (!info.exists())
        throw Error(ErrorCode::FileMissing, QStringLiteral("数据连接文件 %1 不存在").arg(fileName));
    QFile file(fileName);
    // A directory passes exists() but fails isFile(), and gets the unreadable error.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("无法读取数据连接文件 %1").arg(fileName));
    // Reading one byte past the limit tells a file larger than 1 MiB from one of exactly 1 MiB
    // without relying on the reported size.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        throw malformed(fileName, QStringLiteral("文件过大"));
    return parseDataLink(bytes, fileName, paths);
}

void writeDataLink(const QString& fileName, const DataLink& link)
{
    QList<std::pair<QString, QString>> properties;
    // Known keys come first in a fixed order, followed by the leftover properties in the QMap's
    // sorted order.
    properties.append(
        {QStringLiteral("Provider"), link.provider.isEmpty() ? defaultProvider(link.engine) : link.provider});
    if (link.integratedSecurity)
        properties.append({QStringLiteral("Integrated Security"), QStringLiteral("SSPI")});
    if (!link.password.isEmpty())
        properties.append({QStringLiteral("Password"), link.password});
    if (!link.user.isEmpty())
        properties.append({QStringLiteral("User ID"), link.user});
    if (link.engine != DatabaseEngine::Sqlite && !link.database.isEmpty())
        properties.append({QStringLiteral("Initial Catalog"), link.database});
    properties.append({QStringLiteral("Data Source"), dataSourceOf(link)});
    if (link.encrypt)
        properties.append({QStringLiteral("Use Encryption for Data"), QStringLiteral("True")});
    if (!link.sslMode.isEmpty())
        properties.append({QStringLiteral("sslmode"), link.sslMode});
    for (auto it = link.otherProperties.cbegin(); it != link.otherProperties.cend(); ++it)
        properties.append({it.key(), it.value()});

    // Values may hold ";" and "=" because they get quoted, but not line breaks, since the init
    // string is one line. Keys may hold none of these.
    static const QRegularExpression breaksLine(QStringLiteral("[\\r\\n]"));
    static const QRegularExpression breaksKey(QStringLiteral("[\\r\\n;=]"));
    QStringList pieces;
    for (const auto& [key, value] : properties) {
        if (key.trimmed().isEmpty() || key.contains(breaksKey) || value.contains(breaksLine)) {
            throw Error(ErrorCode::InvalidArgument,
                QStringLiteral("数据连接属性“%1”含有换行或分隔符，无法写入数据连接文件 %2").arg(key, fileName));
        }
        pieces << key + QLatin1Char('=') + quotedIfNeeded(value);
    }

    // Header, comment and the single init line, with CRLF endings; initString reads it back as the
    // first line that is neither blank nor a comment.
    const QString text = kSectionHeader + QStringLiteral("\r\n") + kCommentLine + QStringLiteral("\r\n")
        + pieces.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // Together with the byte-order mark, this takes the UTF-16LE branch of decodedText on reading.
    const QByteArray bytes = QByteArray("\xFF\xFE") + QByteArray(utf16(text));

    // Owner only before the first byte is written: the file may hold a password.
    QSaveFile file(fileName);
    // commit() puts the finished temporary file in place of the target. If an earlier step fails,
    // commit() is never reached and the existing file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        throw Error(
            ErrorCode::FileUnwritable, QStringLiteral("无法写入数据连接文件 %1：%2").arg(fileName, file.errorString()));
    }
}

}  // namespace rezori
