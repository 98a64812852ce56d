/*
 * Gives the parts window one interface to the examination class, method and route lists on every
 * database engine. forConnection picks CalledProcedures for SQL Server, which runs the stored
 * procedures named in kLists, or OwnProcedures for any other engine, which reads and writes the
 * list tables itself. Both hand raw rows to the shared selectAll through rows(), so callers get
 * the same cleaned list either way. All table and procedure names come from kLists through
 * examinationListNames.
 */
#include "report/parts/ExaminationLists.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

#include <algorithm>
#include <iterator>

namespace rezori {

namespace {

// Holds one entry per ExaminationList value: its table, its select, add, edit and delete
// procedures, and the config key of its default value. examinationListNames relies on every enum
// value having an entry here.
constexpr ExaminationListNames kLists[] = {
    {ExaminationList::Class, "JC_Class", "dbo.JC_Class_SelectAll", "Jc_Class_add", "Jc_Class_edit", "Jc_Class_Delete",
        {"/config/默认", "检查类别", "彩色超声"}},
    {ExaminationList::Method, "JC_Method", "jc_method_selectAll", "jc_method_add", "jc_method_edit", "jc_method_Delete",
        {"/config/默认", "检查方法", "彩色多谱勒"}},
    {ExaminationList::Route, "JC_TuJing", "jc_TuJing_selectAll", "jc_TuJing_add", "jc_TuJing_edit", "jc_TuJing_Delete",
        {"/config/默认", "检查途径", "经体表"}},
};

QString name(const char* text)
{
    return QString::fromUtf8(text);
}

// Reads the column cname by name, so each procedure and select must return a column with that
// name.
QStringList readNames(Statement& query)
{
    QStringList names;
    while (query.next())
        names << query.value(QStringLiteral("cname")).toString();
    return names;
}

// SQL Server: the site's procedures, called by name with bound values.
class CalledProcedures : public ExaminationListProcedures {
public:
    explicit CalledProcedures(const Connection& connection) : connection_(connection) { }

    void add(ExaminationList list, const QString& value) const override
    {
        // The procedure name comes from kLists and is written into the statement text. The value
        // is bound, not written into the text.
        Statement(connection_, QStringLiteral("exec %1 :name").arg(name(examinationListNames(list).add)))
            .bind(QStringLiteral(":name"), value)
            .exec();
    }

    void edit(ExaminationList list, const QString& newName, const QString& oldName) const override
    {
        Statement(connection_, QStringLiteral("exec %1 :new, :old").arg(name(examinationListNames(list).edit)))
            .bind(QStringLiteral(":new"), newName)
            .bind(QStringLiteral(":old"), oldName)
            .exec();
    }

    void remove(ExaminationList list, const QString& value) const override
    {
        Statement(connection_, QStringLiteral("exec %1 :name").arg(name(examinationListNames(list).remove)))
            .bind(QStringLiteral(":name"), value)
            .exec();
    }

protected:
    QStringList rows(ExaminationList list) const override
    {
        Statement query(connection_, QStringLiteral("exec ") + name(examinationListNames(list).selectAll));
        query.exec();
        return readNames(query);
    }

private:
    const Connection& connection_;
};

// PostgreSQL and SQLite: the lists' tables, changed by the program.
class OwnProcedures : public ExaminationListProcedures {
public:
    explicit OwnProcedures(const Connection& connection) : connection_(connection) { }

    void add(ExaminationList list, const QString& value) const override
    {
        Transaction transaction(connection_);
        // Checking before inserting keeps one row per name. An existing name makes add a no-op,
        // but the transaction is still committed.
        if (!contains(list, value))
            Statement(connection_, QStringLiteral("insert into %1 (cname) values (:name)").arg(table(list)))
                .bind(QStringLiteral(":name"), value)
                .exec();
        transaction.commit();
    }

    // Renaming to a name the list already holds merges the two entries.
    void edit(ExaminationList list, const QString& newName, const QString& oldName) const override
    {
        Transaction transaction(connection_);
        if (contains(list, newName))
            deleteRows(list, oldName);
        else
            Statement(connection_, QStringLiteral("update %1 set cname = :new where cname = :old").arg(table(list)))
                .bind(QStringLiteral(":new"), newName)
                .bind(QStringLiteral(":old"), oldName)
                .exec();
        transaction.commit();
    }

    void remove(ExaminationList list, const QString& value) const override
    {
        Transaction transaction(connection_);
        // Deletes every row with that name, so duplicates are removed together.
        deleteRows(list, value);
        transaction.commit();
    }

protected:
    QStringList rows(ExaminationList list) const override
    {
        Statement query(connection_, QStringLiteral("select cname from %1 order by id").arg(table(list)));
        query.exec();
        return readNames(query);
    }

private:
    static QString table(ExaminationList list) { return name(examinationListNames(list).table); }

    bool contains(ExaminationList list, const QString& value) const
    {
        Statement query(connection_, QStringLiteral("select count(*) from %1 where cname = :name").arg(table(list)));
        query.bind(QStringLiteral(":name"), value).exec();
        // When the query returns no row, the name counts as absent.
        return query.next() && query.value(0).toInt() > 0;
    }

    void deleteRows(ExaminationList list, const QString& value) const
    {
        Statement(connection_, QStringLiteral("delete from %1 where cname = :name").arg(table(list)))
            .bind(QStringLiteral(":name"), value)
            .exec();
    }

    const Connection& connection_;
};

}  // namespace

const ExaminationListNames& examinationListNames(ExaminationList list)
{
    // The match is dereferenced without a check. It is always found because kLists has an entry
    // for each of the three enum values.
    return *std::find_if(
        std::begin(kLists), std::end(kLists), [list](const ExaminationListNames& names) { return names.list == list; });
}

std::unique_ptr<ExaminationListProcedures> ExaminationListProcedures::forConnection(const Connection& connection)
{
    // Only SQL Server has the site's procedures; every other engine gets the statements of
    // OwnProcedures.
    if (connection.engine() == DatabaseEngine::SqlServer)
        return std::make_unique<CalledProcedures>(connection);
    return std::make_unique<OwnProcedures>(connection);
}

QStringList ExaminationListProcedures::selectAll(ExaminationList list) const
{
    QStringList names;
    // Example: the rows " 彩色超声 ", "" and "经体表" give ["彩色超声", "经体表"]. Surrounding spaces are
    // removed, blank rows are dropped and the order is kept.
    for (const QString& row : rows(list)) {
        const QString trimmed = row.trimmed();
        if (!trimmed.isEmpty())
            names << trimmed;
    }
    return names;
}

}  // namespace rezori
