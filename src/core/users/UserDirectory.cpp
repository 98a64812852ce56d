/*
 * Keeps user accounts in csdoctor and roles in usis_role, and reads rights from the view
 * vusermanger, all through the one Connection held by UserDirectory. Password checks load a row
 * with userWhere into a StoredUser, then go through passwordMatches, which defers to
 * verifyPassword and may rewrite an outdated value. Every password write goes through storedForm,
 * so whether a value lands hashed or as typed follows sitePasswordHashing at the moment of the
 * call. New rows go through insertUser, except the first administrator's, which
 * createFirstAdministrator inserts inside a Transaction. Several updates repeat the value they
 * read in their where clause, so a change made meanwhile at another station is left as it is.
 */
#include "core/users/UserDirectory.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/users/PasswordHash.h"
#include "core/users/SitePasswordHashing.h"

namespace rezori {

namespace {

// Category given to accounts made by registerUser. The first administrator gets kAdministratorRole
// instead, and addUser gives an empty category.
const QString kSelfRegisteredCategory = QStringLiteral("医师");
// The first administrator's role, also that user's category.
const QString kAdministratorRole = QStringLiteral("系统管理员");

// One csdoctor row as the password checks need it; never handed out.
struct StoredUser {
    // id is the row key that single-row updates use; number is the 工号 that logins and rights
    // lookups go by.
    int id = 0;
    int number = 0;
    QString name;
    QString password;
    QString secondPassword;
    // Kept as a QVariant so modifyUser can write a null roleid back unchanged.
    QVariant roleId;  // null for none
};

// The rows whose `column` (a key column named by this file, never by a
// caller) equals `value`, oldest first.
QList<StoredUser> usersWhere(const Connection& connection, const char* column, const QVariant& value)
{
    // Only the column name is spliced into the text; the value is always bound. The order by ID
    // makes first() the oldest matching row.
    Statement query(connection,
        QStringLiteral("select ID, 工号, 姓名, 密码, SecondPwd, roleid from csdoctor where ")
            + QString::fromUtf8(column) + QStringLiteral(" = :key order by ID"));
    query.bind(QStringLiteral(":key"), value).exec();
    QList<StoredUser> users;
    while (query.next()) {
        // A null or non-numeric 工号 reads as 0 through toInt.
        users.append({query.value(QStringLiteral("ID")).toInt(), query.value(QStringLiteral("工号")).toInt(),
            query.value(QStringLiteral("姓名")).toString(), query.value(QStringLiteral("密码")).toString(),
            query.value(QStringLiteral("SecondPwd")).toString(), query.value(QStringLiteral("roleid"))});
    }
    return users;
}

std::optional<StoredUser> userWhere(const Connection& connection, const char* column, const QVariant& value)
{
    // Exactly one row is required. Zero rows and duplicates both give nullopt, so a number or name
    // that two rows share authenticates neither of them.
    const QList<StoredUser> users = usersWhere(connection, column, value);
    if (users.size() != 1)
        return std::nullopt;
    return users.first();
}

// Which password column a check or change concerns.
struct PasswordColumn {
    // name is spliced into update statements, empty decides what an empty stored value means, and
    // stored points at the StoredUser member holding this column's value.
    const char* name;
    EmptyStored empty;
    QString StoredUser::*stored;
};
const PasswordColumn kLoginPassword {"密码", EmptyStored::MatchesEmpty, &StoredUser::password};
const PasswordColumn kSecondPassword {"SecondPwd", EmptyStored::MatchesNothing, &StoredUser::secondPassword};

// A password as the site keeps it: its hash, or as typed while the site's
// Windows stations still compare the clear value.
QString storedForm(const Connection& connection, const QString& password)
{
    // Evaluated at each call, so once hashAllPasswords turns hashing on, the next write stores a
    // hash.
    return sitePasswordHashing(connection) ? hashPassword(password) : password;
}

// Checks `typed` against the user's stored value and, when that value was
// clear text or an outdated hash and the site keeps hashes, stores the hash
// in its place. The update applies only while the row still holds the value
// that was checked, so a change made meanwhile at another station wins.
bool passwordMatches(
    const Connection& connection, const StoredUser& user, const PasswordColumn& column, const QString& typed)
{
    // The member pointer picks the password or the second password out of the same StoredUser.
    const QString& stored = user.*column.stored;
    const PasswordMatch match = verifyPassword(stored, typed, column.empty);
    // On a site not yet hashing, a clear-text match still succeeds, but the row is left as the
    // Windows stations expect it.
    if (match == PasswordMatch::MatchedOutdated && sitePasswordHashing(connection)) {
        const QString name = QString::fromUtf8(column.name);
        // If another station changed the value after it was read, the update matches no row and
        // that change stands.
        Statement(connection,
            QStringLiteral("update csdoctor set ") + name + QStringLiteral(" = :hash where ID = :id and ") + name
                + QStringLiteral(" = :stored"))
            .bind(QStringLiteral(":hash"), hashPassword(typed))
            .bind(QStringLiteral(":id"), user.id)
            .bind(QStringLiteral(":stored"), stored)
            .exec();
    }
    // MatchedOutdated counts as success whether or not the update above found its row.
    return match != PasswordMatch::Mismatch;
}

std::optional<int> parseNumber(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 42 " gives 42. "4 2", "42a" and "" fail the parse and
    // give nullopt, while a leading minus sign parses, so "-3" gives -3.
    const int number = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

bool isOwnNumber(const TLoginQX& actor, int number)
{
    // actor.number holds the number as text, so 12 matches only "12". An actor not logged in owns
    // no number.
    return actor.loggedIn() && actor.number == QString::number(number);
}

bool numberTaken(const Connection& connection, int number, int exceptId = -1)
{
    // exceptId leaves one row out of the search, which lets modifyUser keep a user's own number
    // without finding that user.
    Statement query(connection,
        connection.dialect().selectFirst(1, QStringLiteral("ID from csdoctor where 工号 = :number and ID <> :id")));
    query.bind(QStringLiteral(":number"), number).bind(QStringLiteral(":id"), exceptId).exec();
    // Only whether any row comes back matters.
    return query.next();
}

struct Role {
    int id;
    QString name;  // trimmed
};

QList<Role> roles(const Connection& connection)
{
    Statement query(connection, QStringLiteral("select roleId, RoleName from usis_role order by roleId"));
    query.exec();
    QList<Role> all;
    while (query.next())
        all.append({query.value(0).toInt(), query.value(1).toString().trimmed()});
    return all;
}

int roleIdOf(const Connection& connection, const QString& roleName)
{
    const QString wanted = roleName.trimmed();
    // Roles come in roleId order and the first trimmed match wins. For example, roles 3 "主任 " and
    // 5 "主任" both match "主任", and 3 is returned.
    for (const Role& role : roles(connection)) {
        if (role.name == wanted)
            return role.id;
    }
    // -1 when no name matches; callers bind this as the roleid as it stands.
    return -1;
}

int nextFreeValue(const Connection& connection, const QString& column, const QString& table)
{
    Statement query(connection, QStringLiteral("select max(%1) from %2").arg(column, table));
    query.exec();
    // Gives max + 1, or 1 when max is null on an empty table. Values 1, 4 and 7 give 8.
    return query.next() && !query.value(0).isNull() ? query.value(0).toInt() + 1 : 1;
}

struct NewUser {
    int number;
    QString name;
    QString password;  // as typed; stored as its hash
    QString category;
    QVariant roleId;  // null for none
};

// New users are listed in the login drop-downs, after those already there.
// The unique index on 工号 decides between two stations adding one number.
UserChange insertUser(const Connection& connection, const NewUser& user)
{
    // The early check returns NumberTaken without building the insert. A race with another station
    // is caught by the retry in the catch below.
    if (numberTaken(connection, user.number))
        return UserChange::NumberTaken;
    const int displayIndex = nextFreeValue(connection, QStringLiteral("displayIndex"), QStringLiteral("csdoctor"));
    try {
        Statement(connection,
            QStringLiteral("insert into csdoctor (工号, 姓名, 密码, 类别, roleid, Bdisplay, displayIndex) "
                           "values (:number, :name, :password, :category, :roleId, :shown, :displayIndex)"))
            .bind(QStringLiteral(":number"), user.number)
            .bind(QStringLiteral(":name"), user.name)
            .bind(QStringLiteral(":password"), storedForm(connection, user.password))
            .bind(QStringLiteral(":category"), user.category)
            .bind(QStringLiteral(":roleId"), user.roleId)
            .bind(QStringLiteral(":shown"), true)
            .bind(QStringLiteral(":displayIndex"), displayIndex)
            .exec();
    } catch (const Error&) {
        // A failed insert becomes NumberTaken only if the number exists by now. Any other failure
        // rethrows the Error to the caller.
        if (numberTaken(connection, user.number))
            return UserChange::NumberTaken;
        throw;
    }
    return UserChange::Done;
}

// A role holding every right; returns its id.
int insertAdministratorRole(const Connection& connection)
{
    // The new role's id is max(roleId) + 1, so it follows every existing role.
    const int roleId = nextFreeValue(connection, QStringLiteral("roleId"), QStringLiteral("usis_role"));
    QStringList columns {QStringLiteral("roleId"), QStringLiteral("RoleName")};
    for (const RightColumn& right : rightColumns())
        columns << QString::fromLatin1(right.column);
    // Each placeholder is its column's name after a colon, built from the same list as the
    // columns, so the binds below can address every right by ":" plus its column name.
    Statement insert(connection,
        QStringLiteral("insert into usis_role (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (:")
            + columns.join(QStringLiteral(", :")) + QLatin1Char(')'));
    insert.bind(QStringLiteral(":roleId"), roleId).bind(QStringLiteral(":RoleName"), kAdministratorRole);
    for (const RightColumn& right : rightColumns())
        insert.bind(QLatin1Char(':') + QString::fromLatin1(right.column), true);
    insert.exec();
    return roleId;
}

UserChange storePassword(const Connection& connection, const PasswordColumn& column, const TLoginQX& actor, int number,
    const QString& newPassword)
{
    // A user with B_SysSetup may set anyone's password; others may set only the one under their
    // own number.
    if (!actor.B_SysSetup && !isOwnNumber(actor, number))
        return UserChange::NotAllowed;
    Statement update(connection,
        QStringLiteral("update csdoctor set ") + QString::fromUtf8(column.name)
            + QStringLiteral(" = :hash where 工号 = :number"));
    update.bind(QStringLiteral(":hash"), storedForm(connection, newPassword))
        .bind(QStringLiteral(":number"), number)
        .exec();
    return update.rowsAffected() > 0 ? UserChange::Done : UserChange::NoSuchUser;
}

int userCount(const Connection& connection)
{
    Statement query(connection, QStringLiteral("select count(*) from csdoctor"));
    query.exec();
    // 0 when the count query returns no row.
    return query.next() ? query.value(0).toInt() : 0;
}

bool isProtectedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The comparison is on the trimmed name, and "admin" matches in any letter case, so " ADMIN "
    // is protected too.
    return trimmed == QStringLiteral("管理员") || trimmed.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QList<UserEntry> UserDirectory::displayedUsers() const
{
    // Rows with equal displayIndex fall back to ID order.
    Statement query(connection_,
        QStringLiteral("select 姓名, 工号 from csdoctor where Bdisplay = :shown order by displayIndex, ID"));
    query.bind(QStringLiteral(":shown"), true).exec();
    QList<UserEntry> users;
    while (query.next())
        users.append({query.value(0).toString(), query.value(1).toInt()});
    return users;
}

std::optional<int> UserDirectory::numberOfName(const QString& name) const
{
    // When several rows share the name, the oldest row's number is returned.
    Statement query(connection_,
        connection_.dialect().selectFirst(1, QStringLiteral("工号 from csdoctor where 姓名 = :name order by ID")));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() ? std::optional<int>(query.value(0).toInt()) : std::nullopt;
}

std::optional<QString> UserDirectory::nameOfNumber(int number) const
{
    Statement query(
        connection_, connection_.dialect().selectFirst(1, QStringLiteral("姓名 from csdoctor where 工号 = :number")));
    query.bind(QStringLiteral(":number"), number).exec();
    return query.next() ? std::optional<QString>(query.value(0).toString()) : std::nullopt;
}

TLoginQX UserDirectory::LoadUserRights(int number) const
{
    // The select names ID, 工号, 姓名 and then each right column, so query.value can read each right
    // by its column name.
    QStringList columns {QStringLiteral("ID"), QStringLiteral("工号"), QStringLiteral("姓名")};
    for (const RightColumn& right : rightColumns())
        columns << QString::fromLatin1(right.column);
    Statement query(connection_,
        connection_.dialect().selectFirst(
            1, columns.join(QStringLiteral(", ")) + QStringLiteral(" from vusermanger where 工号 = :number")));
    query.bind(QStringLiteral(":number"), number).exec();
    TLoginQX rights;
    // With no row, the default-constructed TLoginQX is returned untouched.
    if (!query.next())
        return rights;
    rights.name = query.value(QStringLiteral("姓名")).toString();
    rights.number = QString::number(query.value(QStringLiteral("工号")).toInt());
    for (const RightColumn& right : rightColumns())
        rights.*right.field = query.value(QString::fromLatin1(right.column)).toBool();
    // exceptionGranted is the inverse of B_DisablReportAfterPrint, so it is true exactly when that
    // right is false.
    rights.exceptionGranted = !rights.B_DisablReportAfterPrint;
    return rights;
}

void UserDirectory::SetLoggedIn(const QString& name, bool loggedIn) const
{
    // Matched by name, so every row sharing the name gets the same Logined value.
    Statement(connection_, QStringLiteral("update csdoctor set Logined = :loggedIn where 姓名 = :name"))
        .bind(QStringLiteral(":loggedIn"), loggedIn)
        .bind(QStringLiteral(":name"), name)
        .exec();
}

LoginCheck UserDirectory::checkLogin(
    const QString& name, const QString& numberText, const QString& password, TLoginQX* rights) const
{
    // A name made only of blanks is EmptyName. Every other failure, including an unparsable
    // number, gives WrongPassword, the same answer as an unknown user.
    if (name.trimmed().isEmpty())
        return LoginCheck::EmptyName;
    const std::optional<int> number = parseNumber(numberText);
    if (!number)
        return LoginCheck::WrongPassword;
    const std::optional<StoredUser> user = userWhere(connection_, "工号", *number);
    // Both names are trimmed before comparing, so "李明 " equals "李明". The password is checked, and
    // possibly rewritten, only when the names agree, because || stops at the first true operand.
    if (!user || user->name.trimmed() != name.trimmed()
        || !passwordMatches(connection_, *user, kLoginPassword, password))
        return LoginCheck::WrongPassword;
    // rights may be null when only the check is wanted.
    if (rights)
        *rights = LoadUserRights(user->number);
    return LoginCheck::Accepted;
}

LoginCheck UserDirectory::checkSwitch(const QString& name, const QString& password, TLoginQX* rights) const
{
    if (name.trimmed().isEmpty())
        return LoginCheck::EmptyName;
    // The trimmed name is bound as it is, so it must equal a stored name exactly. A stored name
    // with surrounding blanks is not found.
    const std::optional<StoredUser> user = userWhere(connection_, "姓名", name.trimmed());
    if (!user || !passwordMatches(connection_, *user, kLoginPassword, password))
        return LoginCheck::WrongPassword;
    if (rights)
        *rights = LoadUserRights(user->number);
    return LoginCheck::Accepted;
}

bool UserDirectory::verifySecondPassword(int number, const QString& typed) const
{
    const std::optional<StoredUser> user = userWhere(connection_, "工号", number);
    return user && passwordMatches(connection_, *user, kSecondPassword, typed);
}

UserChange UserDirectory::changePassword(const TLoginQX& actor, int number, const QString& newPassword) const
{
    // A login password made only of blanks is refused. The second password below only has to be
    // non-empty, so blanks are accepted there.
    if (newPassword.trimmed().isEmpty())
        return UserChange::BadInput;
    return storePassword(connection_, kLoginPassword, actor, number, newPassword);
}

UserChange UserDirectory::changeSecondPassword(const TLoginQX& actor, int number, const QString& newPassword) const
{
    if (newPassword.isEmpty())
        return UserChange::BadInput;
    return storePassword(connection_, kSecondPassword, actor, number, newPassword);
}

UserChange UserDirectory::registerUser(int number, const QString& name, const QString& password) const
{
    // The number is not checked here; insertUser reports a clash as NumberTaken.
    if (name.trimmed().isEmpty() || password.isEmpty())
        return UserChange::BadInput;
    return insertUser(connection_, {number, name.trimmed(), password, kSelfRegisteredCategory, QVariant()});
}

bool UserDirectory::hasUsers() const
{
    Statement query(connection_, connection_.dialect().selectFirst(1, QStringLiteral("ID from csdoctor")));
    query.exec();
    return query.next();
}

// Two stations starting on an empty user table at once: the user goes in
// only while the table is empty, in one statement, and the table must then
// hold that one user; otherwise the other station's administrator stands.
// A statement that fails (two numbers alike) aborts a PostgreSQL
// transaction, so the table is looked at again only after the rollback.
UserChange UserDirectory::createFirstAdministrator(int number, const QString& name, const QString& password) const
{
    // The hash, when the site keeps hashes, is computed before the transaction begins.
    if (name.trimmed().isEmpty() || password.isEmpty())
        return UserChange::BadInput;
    // Read before the transaction: on SQLite a read inside it would keep the
    // insert from waiting for another station's write.
    const QString stored = storedForm(connection_, password);
    try {
        Transaction transaction(connection_);
        Statement insert(connection_,
            QStringLiteral("insert into csdoctor (工号, 姓名, 密码, 类别, Bdisplay, displayIndex) "
                           "select :number, :name, :password, :category, :shown, 1 "
                           "where not exists (select ID from csdoctor)"));
        insert.bind(QStringLiteral(":number"), number)
            .bind(QStringLiteral(":name"), name.trimmed())
            .bind(QStringLiteral(":password"), stored)
            .bind(QStringLiteral(":category"), kAdministratorRole)
            .bind(QStringLiteral(":shown"), true)
            .exec();
        // Zero rows inserted means the table already had a user. A count other than 1 means
        // another station's insert went in as well. Either way the function returns before commit.
        if (insert.rowsAffected() != 1 || userCount(connection_) != 1)
            return UserChange::NotAllowed;
        // The administrator role is made only after this user is known to be the only one, and its
        // new id is bound straight into the user's roleid.
        Statement(connection_, QStringLiteral("update csdoctor set roleid = :roleId where 工号 = :number"))
            .bind(QStringLiteral(":roleId"), insertAdministratorRole(connection_))
            .bind(QStringLiteral(":number"), number)
            .exec();
        transaction.commit();
    } catch (const Error&) {
        // After a failure, a non-empty table means another station's first user stands. An empty
        // table rethrows the error.
        if (hasUsers())
            return UserChange::NotAllowed;
        throw;
    }
    return UserChange::Done;
}

QList<ManagedUser> UserDirectory::managedUsers() const
{
    // The roles are read once and matched in memory for every user row.
    const QList<Role> allRoles = roles(connection_);
    Statement query(connection_, QStringLiteral("select ID, 工号, 姓名, 类别, roleid from csdoctor order by ID"));
    query.exec();
    QList<ManagedUser> users;
    while (query.next()) {
        ManagedUser user {query.value(QStringLiteral("ID")).toInt(), query.value(QStringLiteral("工号")).toInt(),
            query.value(QStringLiteral("姓名")).toString(), query.value(QStringLiteral("类别")).toString(), QString()};
        const QVariant roleId = query.value(QStringLiteral("roleid"));
        for (const Role& role : allRoles) {
            // A null roleid, or one matching no role, leaves role empty.
            if (!roleId.isNull() && role.id == roleId.toInt()) {
                user.role = role.name;
                break;
            }
        }
        users.append(user);
    }
    return users;
}

QStringList UserDirectory::roleNames() const
{
    QStringList names;
    for (const Role& role : roles(connection_)) {
        // Empty names and repeats are dropped, keeping the first occurrence in roleId order.
        if (!role.name.isEmpty() && !names.contains(role.name))
            names.append(role.name);
    }
    return names;
}

UserChange UserDirectory::addUser(
    const TLoginQX& actor, int number, const QString& name, const QString& role, const QString& password) const
{
    if (!actor.B_SysSetup)
        return UserChange::NotAllowed;
    if (name.trimmed().isEmpty() || password.isEmpty())
        return UserChange::BadInput;
    // Users added here get an empty category, unlike registerUser's.
    return insertUser(connection_, {number, name.trimmed(), password, QString(), roleIdOf(connection_, role)});
}

UserChange UserDirectory::modifyUser(const TLoginQX& actor, int id, int number, const QString& name,
    const QString& role, const QString& oldPassword, const QString& newPassword) const
{
    const bool manager = actor.B_SysSetup;
    // A name is required only from a manager, whose name is the one written. For other users the
    // name argument is ignored.
    if (manager && name.trimmed().isEmpty())
        return UserChange::BadInput;
    const std::optional<StoredUser> user = userWhere(connection_, "ID", id);
    if (!user)
        return UserChange::NoSuchUser;
    if (!manager && !isOwnNumber(actor, user->number))
        return UserChange::NotAllowed;
    // The old password is checked for managers too, against the login password with MatchesEmpty,
    // so a row without a password accepts an empty oldPassword.
    const PasswordMatch old = verifyPassword(user->password, oldPassword, EmptyStored::MatchesEmpty);
    if (old == PasswordMatch::Mismatch)
        return UserChange::WrongOldPassword;
    // Only a manager can change the number. The search leaves out this row itself, so keeping the
    // same number never clashes.
    if (manager && number != user->number && numberTaken(connection_, number, id))
        return UserChange::NumberTaken;

    // An empty new password keeps the old one, hashed if it was not yet and
    // the site keeps hashes.
    QVariant password = user->password;
    if (!newPassword.isEmpty())
        password = storedForm(connection_, newPassword);
    else if (old == PasswordMatch::MatchedOutdated && sitePasswordHashing(connection_))
        password = hashPassword(oldPassword);
    Statement update(connection_,
        QStringLiteral("update csdoctor set 姓名 = :name, 工号 = :number, 密码 = :password, roleid = :roleId "
                       "where ID = :id"));
    // Without B_SysSetup only the password changes; the row keeps the rest as it is.
    update.bind(QStringLiteral(":name"), manager ? name.trimmed() : user->name)
        .bind(QStringLiteral(":number"), manager ? number : user->number)
        .bind(QStringLiteral(":password"), password)
        .bind(QStringLiteral(":roleId"), manager ? QVariant(roleIdOf(connection_, role)) : user->roleId)
        .bind(QStringLiteral(":id"), id)
        .exec();
    // Zero rows affected means the row was deleted after it was read.
    return update.rowsAffected() > 0 ? UserChange::Done : UserChange::NoSuchUser;
}

UserChange UserDirectory::deleteUser(const TLoginQX& actor, int id) const
{
    if (!actor.B_SysSetup)
        return UserChange::NotAllowed;
    const std::optional<StoredUser> user = userWhere(connection_, "ID", id);
    if (!user)
        return UserChange::NoSuchUser;
    // Protection goes by the trimmed stored name, whichever number the row has.
    if (isProtectedName(user->name))
        return UserChange::Protected;
    Statement remove(connection_, QStringLiteral("delete from csdoctor where ID = :id"));
    remove.bind(QStringLiteral(":id"), id).exec();
    // Zero rows affected means another station deleted the row first.
    return remove.rowsAffected() > 0 ? UserChange::Done : UserChange::NoSuchUser;
}

bool UserDirectory::hashesPasswords() const
{
    return sitePasswordHashing(connection_);
}

int UserDirectory::hashAllPasswords() const
{
    int converted = 0;
    {
        Transaction transaction(connection_);
        // All rows are read into a list first, and only then updated one by one.
        Statement query(connection_, QStringLiteral("select ID, 密码, SecondPwd from csdoctor order by ID"));
        query.exec();
        struct Row {
            int id;
            QString password;
            QString secondPassword;
        };
        QList<Row> rows;
        while (query.next())
            rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
        for (const Row& row : rows) {
            bool changed = false;
            // The login password and the second password of each row go through the same steps.
            const std::pair<const char*, QString> values[]
                = {{"密码", row.password}, {"SecondPwd", row.secondPassword}};
            for (const auto& [column, stored] : values) {
                // An empty value stays empty: no password, or no second password set.
                if (stored.isEmpty() || isPasswordHash(stored))
                    continue;
                const QString name = QString::fromUtf8(column);
                // A value changed meanwhile at another station stays as it is.
                Statement(connection_,
                    QStringLiteral("update csdoctor set ") + name + QStringLiteral(" = :hash where ID = :id and ")
                        + name + QStringLiteral(" = :stored"))
                    .bind(QStringLiteral(":hash"), hashPassword(stored))
                    .bind(QStringLiteral(":id"), row.id)
                    .bind(QStringLiteral(":stored"), stored)
                    .exec();
                changed = true;
            }
            // A user counts once when either of its values was clear text when read, whether or
            // not the guarded update still found that value.
            converted += changed ? 1 : 0;
        }
        transaction.commit();
    }
    // Reached only after commit returns, so an exception in the loop leaves the site switch off.
    setSitePasswordHashing(connection_, true);
    return converted;
}

QString UserDirectory::inputMethod(int number) const
{
    Statement query(
        connection_, connection_.dialect().selectFirst(1, QStringLiteral("输入法 from csdoctor where 工号 = :number")));
    query.bind(QStringLiteral(":number"), number).exec();
    // An empty QString when no row has that number.
    return query.next() ? query.value(0).toString() : QString();
}

void UserDirectory::setInputMethod(int number, const QString& inputMethod) const
{
    // Keyed on 工号, so every row with that number gets the same input method.
    Statement(connection_, QStringLiteral("update csdoctor set 输入法 = :inputMethod where 工号 = :number"))
        .bind(QStringLiteral(":inputMethod"), inputMethod)
        .bind(QStringLiteral(":number"), number)
        .exec();
}

bool switchUserRefused(bool reportState, const QVariant& printedCount, const QString& docGh,
    const QString& currentNumber, const QString& chosenNumber)
{
    // A null count means not printed. For example, released, a count of 2, a blank DocGh and
    // current number "5" make savedBy "5", so choosing "7" is refused and choosing "5" is allowed.
    const bool printed = !printedCount.isNull() && printedCount.toInt() > 0;
    const QString savedBy = docGh.trimmed().isEmpty() ? currentNumber : docGh.trimmed();
    return reportState && printed && savedBy != chosenNumber;
}

}  // namespace rezori
