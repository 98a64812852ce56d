/*
 * Loads a JSON seed file and inserts its rows into the tables named as newly created.
 * seedNewTables checks the file's shape, then walks its table entries in file order inside one
 * transaction. insertRows turns each JSON object into an INSERT that names only the keys present,
 * binding values that seedValue converts by column type. continueNumbering then moves PostgreSQL's
 * identity sequence past the inserted keys.
 */
#include "core/database/schema/SeedRows.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaBuilder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace rezori::schema {

namespace {

[[noreturn]] void malformed(const QString& seedFile, const QString& problem)
{
    throw Error(ErrorCode::MalformedFile, QStringLiteral("初始数据文件 %1 有误: %2").arg(seedFile, problem));
}

// Identity and Int take the JSON value as an integer and Bit as a boolean. Every other type is
// bound as text, so a number such as 30 for a Money column goes in as "30".
QVariant seedValue(const Column& column, const QJsonValue& value)
{
    // JSON null binds a null QVariant, so the column receives NULL.
    if (value.isNull())
        return QVariant();
    switch (column.type) {
    case Type::Identity:
    case Type::Int:
        return value.toInteger();
    case Type::Bit:
        return value.toBool();
    default:
        return value.isString() ? value.toString() : value.toVariant().toString();
    }
}

// After rows with their own keys, PostgreSQL's identity numbering must go on
// from the highest key; SQLite does so by itself.
void continueNumbering(const Connection& connection, const Table& table)
{
    if (connection.engine() != DatabaseEngine::PostgreSql)
        return;
    for (const Column& column : table.columns) {
        if (column.type != Type::Identity)
            continue;
        const QString name = tableName(table, connection.dialect());
        const QString key = QString::fromUtf8(column.name);
        // Example: a highest key of 7 sets the sequence to 8 with is_called false, so the next
        // insert gets 8, and an empty table gives 1. Names are lower-cased to match PostgreSQL's
        // folding of unquoted names.
        Statement::run(connection,
            QStringLiteral("select setval(pg_get_serial_sequence('%1', '%2'), coalesce(max(%2), 0) + 1, false) "
                           "from %1")
                .arg(name.toLower(), key.toLower()));
    }
}

void insertRows(const Connection& connection, const Table& table, const QJsonArray& rows, const QString& seedFile)
{
    for (const QJsonValue& rowValue : rows) {
        if (!rowValue.isObject())
            malformed(seedFile, QStringLiteral("表 %1 的行不是对象").arg(QString::fromUtf8(table.name)));
        const QJsonObject row = rowValue.toObject();
        QStringList names;
        QStringList placeholders;
        QVariantList values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            // Keys match schema columns without regard to case, and the schema's spelling is what
            // goes into the statement, so no text from the file enters the SQL.
            const auto column = std::find_if(table.columns.begin(), table.columns.end(), [&it](const Column& c) {
                return QString::fromUtf8(c.name).compare(it.key(), Qt::CaseInsensitive) == 0;
            });
            if (column == table.columns.end())
                malformed(seedFile, QStringLiteral("表 %1 没有列 %2").arg(QString::fromUtf8(table.name), it.key()));
            names << QString::fromUtf8(column->name);
            // Placeholders are numbered by position (:v0, :v1, …) and stay paired with values by
            // that index.
            placeholders << QStringLiteral(":v%1").arg(values.size());
            values << seedValue(*column, it.value());
        }
        // An empty object inserts nothing rather than build a statement with no columns.
        if (names.isEmpty())
            continue;
        Statement insert(connection,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(tableName(table, connection.dialect()), names.join(QLatin1Char(',')),
                    placeholders.join(QLatin1Char(','))));
        for (qsizetype i = 0; i < values.size(); ++i)
            insert.bind(placeholders[i], values[i]);
        insert.exec();
    }
    // Runs once per table, after all of its rows.
    continueNumbering(connection, table);
}

}  // namespace

void seedNewTables(const Connection& connection, const Schema& schema, Database database, const QStringList& newTables,
    const QString& seedFile)
{
    QFile file(seedFile);
    // With no new tables or no file, this returns before reading anything.
    if (newTables.isEmpty() || !file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("无法读取初始数据文件 %1").arg(seedFile));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject())
        malformed(seedFile, parseError.errorString());
    Transaction transaction(connection);
    // A missing or non-array "tables" value gives an empty list and seeds nothing.
    for (const QJsonValue& entry : document.object().value(QStringLiteral("tables")).toArray()) {
        const QString name = entry.toObject().value(QStringLiteral("table")).toString();
        const Table* table = schema.table(name);
        // Every entry must name a table of this database, even one that is not being filled, so a
        // wrong name fails the whole file.
        if (!table || table->database != database)
            malformed(seedFile, QStringLiteral("没有表 %1").arg(name));
        if (newTables.contains(QString::fromUtf8(table->name), Qt::CaseInsensitive))
            insertRows(connection, *table, entry.toObject().value(QStringLiteral("rows")).toArray(), seedFile);
    }
    transaction.commit();
}

}  // namespace rezori::schema
