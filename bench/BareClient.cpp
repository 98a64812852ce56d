/*
 * Times raw database access through SQLite's C API and libpq behind one small interface, as a
 * yardstick for the program's data layer. BareClient picks an engine from the link's engine field
 * when it is built and forwards prepare and run to it. Each prepare first releases what the engine
 * prepared before. Values are bound once at prepare time by placeholder name, so every run repeats
 * the same statements with the same parameters. Each run fetches every column of every row as text
 * and adds the lengths to the engine's byte total.
 */
#include "BareClient.h"

#include "core/Error.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace rezori::bench {

namespace {

// QDateTime becomes "yyyy-MM-dd HH:mm:ss" text so both engines receive the same string for a
// timestamp; any other type goes through QVariant::toString.
QString asText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.toString();
}

// Every failed open, prepare, step or execute ends here as an Error(Database) reading "what:
// message".
[[noreturn]] void fail(const QString& what, const char* message)
{
    throw Error(ErrorCode::Database, what + QStringLiteral(": ") + QString::fromUtf8(message));
}

// The placeholders of a statement in the program's ":name" form.
const QRegularExpression& placeholderPattern()
{
    // Matches a colon, then a letter or underscore, then letters, digits or underscores:
    // ":patient_id" matches, ":1" does not.
    static const QRegularExpression pattern(QStringLiteral(":[A-Za-z_][A-Za-z0-9_]*"));
    return pattern;
}

}  // namespace

class BareClient::Engine {
public:
    virtual ~Engine() = default;
    virtual void prepare(const std::vector<QString>& statements, const Values& values) = 0;
    virtual size_t run() = 0;
};

namespace {

class SqliteEngine final : public BareClient::Engine {
public:
    explicit SqliteEngine(const DataLink& link)
    {
        // The file is opened read-only.
        if (sqlite3_open_v2(link.database.toUtf8().constData(), &database_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail(link.database, sqlite3_errmsg(database_));
    }
    ~SqliteEngine() override
    {
        finalize();
        sqlite3_close(database_);
    }

    void prepare(const std::vector<QString>& statements, const BareClient::Values& values) override
    {
        finalize();
        for (const QString& text : statements) {
            sqlite3_stmt* statement = nullptr;
            const QByteArray sql = text.toUtf8();
            // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be stepped many times.
            if (sqlite3_prepare_v3(database_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                    nullptr)
                != SQLITE_OK)
                fail(text, sqlite3_errmsg(database_));
            // The statement is stored before its values are bound. If a later statement fails to
            // prepare, the ones already stored are still finalized by the next prepare or by the
            // destructor.
            statements_.push_back(statement);
            for (const auto& [placeholder, value] : values) {
                // SQLite looks the name up with its colon. Index 0 means this statement lacks the
                // placeholder, so the value is skipped. A placeholder with no value stays unbound.
                const int index = sqlite3_bind_parameter_index(statement, placeholder.toUtf8().constData());
                if (index == 0)
                    continue;
                // Bool, Int and LongLong bind as 64-bit integers (true binds as 1) and Double as a
                // real. Any other type binds as NULL when null, or else as UTF-8 text.
                // SQLITE_TRANSIENT makes SQLite copy the text, since `bytes` dies at the end of
                // the block.
                switch (value.metaType().id()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::LongLong:
                    sqlite3_bind_int64(statement, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                    sqlite3_bind_double(statement, index, value.toDouble());
                    break;
                default:
                    if (value.isNull()) {
                        sqlite3_bind_null(statement, index);
                    } else {
                        const QByteArray bytes = asText(value).toUtf8();
                        sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                    }
                }
            }
        }
    }

    size_t run() override
    {
        size_t rows = 0;
        for (sqlite3_stmt* statement : statements_) {
            const int columns = sqlite3_column_count(statement);
            int step;
            while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
                for (int column = 0; column < columns; ++column)
                    bytes_ += size_t(sqlite3_column_bytes(statement, column)) + (sqlite3_column_text(statement, column) != nullptr);
                ++rows;
            }
            // Reset comes before the error check, so the next run starts from the first row again.
            sqlite3_reset(statement);
            if (step != SQLITE_DONE)
                fail(QString::fromUtf8(sqlite3_sql(statement)), sqlite3_errmsg(database_));
        }
        return rows;
    }

private:
    void finalize()
    {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        statements_.clear();
    }

    sqlite3* database_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    size_t bytes_ = 0;  // keeps the reads
};

class PostgresEngine final : public BareClient::Engine {
public:
    explicit PostgresEngine(const DataLink& link)
    {
        // These arrays keep the UTF-8 bytes alive while PQconnectdbParams reads the pointers
        // below.
        const QByteArray host = link.host.toUtf8(), port = QByteArray::number(link.port), user = link.user.toUtf8(),
                         password = link.password.toUtf8(), database = link.database.toUtf8();
        const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char* values[] = {host.constData(), port.constData(), user.constData(), password.constData(),
            database.constData(), nullptr};
        // An expand_dbname of 0 takes dbname literally, never as a connection string.
        connection_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(connection_) != CONNECTION_OK)
            fail(QStringLiteral("PostgreSQL"), PQerrorMessage(connection_));
    }
    ~PostgresEngine() override
    {
        deallocate();
        PQfinish(connection_);
    }

    void prepare(const std::vector<QString>& statements, const BareClient::Values& values) override
    {
        deallocate();
        for (const QString& text : statements) {
            Prepared prepared;
            // The counter never resets, so names run bare1, bare2, … and never reuse the name of a
            // deallocated statement.
            prepared.name = QByteArrayLiteral("bare") + QByteArray::number(++count_);
            QString sql = text;
            // ":name" → "$n", the values in the order they first appear.
            QRegularExpressionMatch match;
            qsizetype from = 0;
            // Each occurrence gets its own number. For example, "a = :x or b = :x" with :x bound
            // becomes "a = $1 or b = $2", with the value stored twice. A placeholder without a
            // value is left as written, and the search continues after it.
            while ((match = placeholderPattern().match(sql, from)).hasMatch()) {
                const auto value = std::find_if(
                    values.begin(), values.end(), [&](const auto& pair) { return pair.first == match.captured(); });
                if (value == values.end()) {
                    from = match.capturedEnd();
                    continue;
                }
                prepared.values.push_back(value->second.isNull() ? QByteArray() : asText(value->second).toUtf8());
                prepared.nulls.push_back(value->second.isNull());
                const QString number = QLatin1Char('$') + QString::number(prepared.values.size());
                sql.replace(match.capturedStart(), match.capturedLength(), number);
                from = match.capturedStart() + number.size();
            }
            // Null parameter types let the server infer each type from the text it is given.
            PGresult* result = PQprepare(
                connection_, prepared.name.constData(), sql.toUtf8().constData(), int(prepared.values.size()), nullptr);
            const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
            if (!ok)
                fail(sql, PQerrorMessage(connection_));
            // The pointers are taken only once every value is in place. A null entry sends SQL
            // NULL.
            for (size_t i = 0; i < prepared.values.size(); ++i)
                prepared.pointers.push_back(prepared.nulls[i] ? nullptr : prepared.values[i].constData());
            prepared_.push_back(std::move(prepared));
        }
    }

    size_t run() override
    {
        size_t rows = 0;
        for (const Prepared& prepared : prepared_) {
            // Null lengths and formats send every parameter as text, and the trailing 0 asks for
            // text results.
            PGresult* result = PQexecPrepared(connection_, prepared.name.constData(), int(prepared.pointers.size()),
                prepared.pointers.data(), nullptr, nullptr, 0);
            if (PQresultStatus(result) != PGRES_TUPLES_OK) {
                PQclear(result);
                fail(QString::fromLatin1(prepared.name), PQerrorMessage(connection_));
            }
            const int count = PQntuples(result);
            const int columns = PQnfields(result);
            for (int row = 0; row < count; ++row) {
                for (int column = 0; column < columns; ++column)
                    bytes_ += size_t(PQgetlength(result, row, column)) + (*PQgetvalue(result, row, column) != 0);
            }
            rows += size_t(count);
            PQclear(result);
        }
        return rows;
    }

private:
    struct Prepared {
        QByteArray name;
        std::vector<QByteArray> values;
        std::vector<bool> nulls;
        std::vector<const char*> pointers;
    };

    // Each statement is dropped by name through SQL, and the results are discarded unchecked.
    void deallocate()
    {
        for (const Prepared& prepared : prepared_)
            PQclear(PQexec(connection_, ("deallocate " + prepared.name).constData()));
        prepared_.clear();
    }

    PGconn* connection_ = nullptr;
    std::vector<Prepared> prepared_;
    int count_ = 0;
    size_t bytes_ = 0;  // keeps the reads
};

}  // namespace

BareClient::BareClient(const DataLink& link)
{
    // Any engine other than PostgreSql opens link.database as an SQLite file.
    if (link.engine == DatabaseEngine::PostgreSql)
        engine_ = std::make_unique<PostgresEngine>(link);
    else
        engine_ = std::make_unique<SqliteEngine>(link);
}

BareClient::~BareClient() = default;

void BareClient::prepare(const std::vector<QString>& statements, const Values& values)
{
    engine_->prepare(statements, values);
}

size_t BareClient::run()
{
    return engine_->run();
}

}  // namespace rezori::bench
