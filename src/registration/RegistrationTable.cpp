/*
 * Reads registrations through VDengJi and inserts them into DengJi. Reads build a Statement and
 * drain it with rows(). add() checks each column name against the program schema and converts its
 * text by the column type through columnValue. It then fills Modality, DJ_date and JCState when
 * they are not given, inserts with the dialect's key-returning insert, and sets the accession
 * number to the new id when none was given, all in one transaction.
 */
#include "registration/RegistrationTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaModel.h"

#include <QTime>

namespace rezori {

namespace {

const QString kTable = QStringLiteral("DengJi");

// A value as the column's type binds it; nullopt when it cannot.
std::optional<QVariant> columnValue(const schema::Column& column, const QString& text, const Dialect& dialect)
{
    using enum schema::Type;
    // Numbers, bits, money and dates are read from the trimmed text; the default branch keeps the
    // text as given.
    const QString value = text.trimmed();
    bool ok = true;
    switch (column.type) {
    case Int:
    case Numeric18: {
        // Int and Numeric18 both go through qint64, so "12.5" or a number too large for it fails
        // to parse and is refused.
        const qint64 number = value.toLongLong(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    case Bit: {
        static const QStringList yes {QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("是")};
        static const QStringList no {QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("否")};
        // The match ignores case, so "TRUE" and "False" are accepted; anything else, such as
        // "yes", is refused.
        if (yes.contains(value, Qt::CaseInsensitive))
            return QVariant(true);
        if (no.contains(value, Qt::CaseInsensitive))
            return QVariant(false);
        return std::nullopt;
    }
    case Money:
        // Money is only checked for a parse and is bound as the trimmed text itself, so "12.50"
        // stays "12.50".
        value.toDouble(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    case DateTime: {
        // Formats are tried from longest to shortest, and a value with no time gets midnight.
        for (const QString& format :
            {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime parsed = QDateTime::fromString(value, format);
            if (parsed.isValid())
                return dialect.dateTimeValue(parsed);
        }
        return std::nullopt;
    }
    default:
        // A length of zero or less means no limit. Longer text is refused rather than cut short.
        if (column.length > 0 && text.size() > column.length)
            return std::nullopt;
        return QVariant(text);
    }
}

}  // namespace

QList<QSqlRecord> RegistrationTable::rows(Statement& statement) const
{
    // Executes the statement and copies each record, so the statement is fully read before
    // returning.
    statement.exec();
    QList<QSqlRecord> result;
    while (statement.next())
        result << statement.query().record();
    return result;
}

QList<QSqlRecord> RegistrationTable::search(const RegistrationSearch& search) const
{
    Statement statement(connection_, search.text());
    search.bind(statement);
    return rows(statement);
}

QList<QSqlRecord> RegistrationTable::byId(const RegistrationId& id) const
{
    // No id lists every registration rather than none.
    if (!id.id) {
        Statement statement(connection_, QStringLiteral("select * from VDengJi order by id desc"));
        return rows(statement);
    }
    Statement statement(connection_, QStringLiteral("select * from VDengJi where id = :id order by id desc"));
    statement.bind(QStringLiteral(":id"), *id.id);
    return rows(statement);
}

QStringList RegistrationTable::classesOfDay(const QDate& day) const
{
    Statement statement(connection_,
        QStringLiteral("select ksmc from VDengJi where modality = :modality and dj_date >= :from and dj_date <= :to"
                       " group by ksmc"));
    statement.bind(QStringLiteral(":modality"), QStringLiteral("US"))
        .bindDateTime(QStringLiteral(":from"), day.startOfDay())
        .bindDateTime(QStringLiteral(":to"), QDateTime(day, QTime(23, 59, 59)))
        .exec();
    QStringList classes;
    // group by ksmc gives one row for each distinct class.
    while (statement.next())
        classes << statement.value(0).toString().trimmed();
    return classes;
}

qint64 RegistrationTable::add(const RegistrationValues& values, const QDateTime& now) const
{
    const Dialect& dialect = connection_.dialect();
    QStringList columns;
    QList<QVariant> bound;
    // Checks only the columns that got a value, so a column given but blank still receives its
    // default.
    auto given
        = [&columns](const char* name) { return columns.contains(QString::fromLatin1(name), Qt::CaseInsensitive); };
    for (const auto& [name, text] : values) {
        const schema::Column* column = schema::programSchema().column(kTable, name.trimmed());
        if (!column || column->type == schema::Type::Identity)
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("登记表没有列 %1").arg(name));
        const QString canonical = QString::fromLatin1(column->name);
        // Duplicates are found by the schema's canonical name, not by the spelling the caller
        // gave.
        if (columns.contains(canonical))
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("列 %1 出现了两次").arg(name));
        // Blank values are skipped only after the name is checked, so an unknown column throws
        // even when its value is empty.
        if (text.trimmed().isEmpty())
            continue;
        const std::optional<QVariant> value = columnValue(*column, text, dialect);
        if (!value)
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("列 %1 的值 \"%2\" 无效").arg(name, text));
        columns << canonical;
        bound << *value;
    }
    const std::pair<const char*, QVariant> defaults[]
        = {{"Modality", QStringLiteral("US")}, {"DJ_date", dialect.dateTimeValue(now)}, {"JCState", 0}};
    // A default is added only when the caller gave no non-blank value for that column.
    for (const auto& [name, value] : defaults) {
        if (!given(name)) {
            columns << QString::fromLatin1(name);
            bound << value;
        }
    }

    Transaction transaction(connection_);
    // Placeholders are ':' plus the column name, the same form bound below. columns and bound stay
    // in step because each pair is appended together.
    Statement insert(connection_, dialect.insertReturningKey(kTable, columns, QStringLiteral("id")));
    for (int i = 0; i < columns.size(); ++i)
        insert.bind(QLatin1Char(':') + columns[i], bound[i]);
    insert.exec();
    // A key-returning insert must give one row; no row is treated as a failure.
    if (!insert.next())
        throw Error(ErrorCode::Database, QStringLiteral("新登记没有返回编号"));
    const qint64 id = insert.value(0).toLongLong();
    insert.query().finish();  // SQLite commits only once no statement is in progress
    // A registration always has an accession number: the state changes by it.
    if (!given("Accnu")) {
        Statement accession(connection_, QStringLiteral("update DengJi set Accnu = :accnu where id = :id"));
        accession.bind(QStringLiteral(":accnu"), QString::number(id)).bind(QStringLiteral(":id"), id).exec();
    }
    transaction.commit();
    return id;
}

}  // namespace rezori
