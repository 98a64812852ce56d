/*
 * Lists and edits the phrase table citiao of the template database. Reads need no right. add,
 * modify and remove first ask refusal, which returns the message to show or nothing, and they
 * write only when it returns nothing, so a nullopt result means the statement was executed.
 */
#include "report/phrases/PhraseLibrary.h"

#include "core/database/Statement.h"
#include "core/users/LoginRights.h"

namespace rezori {

namespace {

const QString kNoRight = QStringLiteral("    您没有权限来执行此操作！");

// Reads the columns by name, so the query must select cid, cvalue and c_Class.
std::vector<Phrase> phrases(Statement& statement)
{
    std::vector<Phrase> rows;
    while (statement.next()) {
        rows.push_back(
            {statement.value(QStringLiteral("cid")).toInt(), statement.value(QStringLiteral("cvalue")).toString(),
                statement.value(QStringLiteral("c_Class")).toString()});
    }
    return rows;
}

std::optional<QString> refusal(const TLoginQX& user)
{
    if (!user.B_EnableEditMod)
        return kNoRight;
    return std::nullopt;
}

// The right is checked first, then an empty class, then empty text, so a user without the right
// gets kNoRight even when the fields are empty.
std::optional<QString> refusal(const TLoginQX& user, const QString& text, const QString& className)
{
    if (std::optional<QString> noRight = refusal(user))
        return noRight;
    if (className.isEmpty())
        return QStringLiteral("词条分类为空");
    if (text.isEmpty())
        return QStringLiteral("词条内容为空");
    return std::nullopt;
}

}  // namespace

PhraseLibrary::PhraseLibrary(const Connection& templateConnection) : connection_(templateConnection)
{
}

std::vector<Phrase> PhraseLibrary::all() const
{
    Statement statement(connection_, QStringLiteral("select cid, cvalue, c_Class from citiao order by cid"));
    return phrases(statement.exec());
}

std::vector<Phrase> PhraseLibrary::inClass(const QString& className) const
{
    Statement statement(
        connection_, QStringLiteral("select cid, cvalue, c_Class from citiao where c_Class=:c_Class order by cid"));
    return phrases(statement.bind(QStringLiteral(":c_Class"), className).exec());
}

QStringList PhraseLibrary::classes() const
{
    // Names are trimmed and repeats dropped, since grouping keeps names that differ only in blanks
    // apart; an empty class name stays in the list.
    Statement statement(connection_, QStringLiteral("select c_Class from citiao group by c_Class order by c_Class"));
    statement.exec();
    QStringList names;
    while (statement.next()) {
        const QString name = statement.value(0).toString().trimmed();
        if (!names.contains(name))
            names << name;
    }
    return names;
}

std::optional<QString> PhraseLibrary::add(const TLoginQX& user, const QString& text, const QString& className)
{
    if (std::optional<QString> refused = refusal(user, text, className))
        return refused;
    // cid is not bound, so the database assigns it.
    Statement(connection_, QStringLiteral("insert into CiTiao (cvalue,c_Class) values (:cvalue,:c_Class)"))
        .bind(QStringLiteral(":cvalue"), text)
        .bind(QStringLiteral(":c_Class"), className)
        .exec();
    return std::nullopt;
}

std::optional<QString> PhraseLibrary::modify(
    const TLoginQX& user, int cid, const QString& text, const QString& className)
{
    if (std::optional<QString> refused = refusal(user, text, className))
        return refused;
    Statement(connection_, QStringLiteral("update CiTiao set cvalue=:cvalue,c_Class=:c_Class where cid=:cid"))
        .bind(QStringLiteral(":cvalue"), text)
        .bind(QStringLiteral(":c_Class"), className)
        .bind(QStringLiteral(":cid"), cid)
        .exec();
    return std::nullopt;
}

std::optional<QString> PhraseLibrary::remove(const TLoginQX& user, int cid)
{
    // Removal needs only the right; a cid with no row deletes nothing and still returns nullopt.
    if (std::optional<QString> refused = refusal(user))
        return refused;
    Statement(connection_, QStringLiteral("delete from citiao where cid=:cid"))
        .bind(QStringLiteral(":cid"), cid)
        .exec();
    return std::nullopt;
}

}  // namespace rezori
