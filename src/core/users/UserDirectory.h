#pragma once

#include "core/users/LoginRights.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace rezori {

class Connection;

// A user as the login drop-downs list them.
struct UserEntry {
    QString name;
    int number = 0;
};

// A row of the user-management grid (never a password).
struct ManagedUser {
    int id = 0;
    int number = 0;
    QString name;
    QString category;  // 类别
    QString role;  // RoleName of the user's role, empty when it has none
};

// The outcome of checking a login or a switch of user.
enum class LoginCheck {
    Accepted,
    EmptyName,  // "请输入用户名"
    WrongPassword,  // "密码错误，请重新输入!" (also an unknown user, or a name and number of two users)
};

// What a change of user management did.
enum class UserChange {
    Done,
    NumberTaken,  // another user has that number
    NotAllowed,  // the acting user may not change that user
    WrongOldPassword,  // "旧密码与新码不一致,请重新输入"
    Protected,  // "管理员" and "admin" are never deleted
    BadInput,  // empty name, number not an integer, empty password
    NoSuchUser,  // the row or number is gone (another station deleted it)
};

// The users of the station's database (csdoctor, usis_role, vusermanger).
// Where the site keeps hashes (SitePasswordHashing.h), passwords and second
// passwords are stored as Argon2id hashes, and a stored value that is not a
// hash (a row from before) is compared once and replaced by its hash at that
// login. Where it does not yet (a Windows site), values are stored and
// compared as the Windows stations do, and never rewritten. No method
// returns a password.
class UserDirectory {
public:
    explicit UserDirectory(const Connection& connection) : connection_(connection) { }

    // Users listed in the login and switch-user drop-downs (Bdisplay set), by displayIndex.
    QList<UserEntry> displayedUsers() const;
    std::optional<int> numberOfName(const QString& name) const;
    std::optional<QString> nameOfNumber(int number) const;

    // The rights record of a user number: empty name, number "-1" and no
    // rights when vusermanger has no row for it.
    TLoginQX LoadUserRights(int number) const;
    void SetLoggedIn(const QString& name, bool loggedIn) const;

    // Login: the name and the number text must name the same user, whose
    // password must match. The number is parsed as an integer before any
    // statement runs. On acceptance `rights` holds the user's record; the
    // caller then marks the user logged in (SetLoggedIn).
    LoginCheck checkLogin(
        const QString& name, const QString& numberText, const QString& password, TLoginQX* rights) const;
    // Switching user: the chosen name's row and password. A name that two
    // users share is refused, as it does not say whose password to check.
    LoginCheck checkSwitch(const QString& name, const QString& password, TLoginQX* rights) const;

    // Whether `typed` is the user's second password; an empty stored second
    // password means none is set and authorises nothing.
    bool verifySecondPassword(int number, const QString& typed) const;

    // Password changes: a user changes their own; one with B_SysSetup any.
    UserChange changePassword(const TLoginQX& actor, int number, const QString& newPassword) const;
    UserChange changeSecondPassword(const TLoginQX& actor, int number, const QString& newPassword) const;

    // Self-registration from the login window: category "医师", no role (no
    // rights until an administrator gives one), listed in the login drop-downs.
    UserChange registerUser(int number, const QString& name, const QString& password) const;

    // The first administrator of an empty user table: a role with every
    // right and a user in it. NotAllowed once the table has a user.
    bool hasUsers() const;
    UserChange createFirstAdministrator(int number, const QString& name, const QString& password) const;

    // User management.
    QList<ManagedUser> managedUsers() const;
    QStringList roleNames() const;  // distinct, trimmed
    // Adding and deleting need B_SysSetup. The role is found by its trimmed
    // name (roleid -1 when there is none).
    UserChange addUser(
        const TLoginQX& actor, int number, const QString& name, const QString& role, const QString& password) const;
    // Changes the row `id`; `oldPassword` must be that user's password, an
    // empty `newPassword` keeps it. Without B_SysSetup only the actor's own
    // row may change, and only its password: number, name and role are
    // ignored and kept.
    UserChange modifyUser(const TLoginQX& actor, int id, int number, const QString& name, const QString& role,
        const QString& oldPassword, const QString& newPassword) const;
    // Deletes the row `id`; "管理员" and "admin" are Protected.
    UserChange deleteUser(const TLoginQX& actor, int id) const;

    // Whether the site keeps passwords as hashes.
    bool hashesPasswords() const;
    // Replaces every clear password and second password by its hash and
    // turns the site's hashing on; returns how many users changed.
    int hashAllPasswords() const;

    // The user's preferred input method (输入法).
    QString inputMethod(int number) const;
    void setInputMethod(int number, const QString& inputMethod) const;

private:
    const Connection& connection_;
};

// The switch of user is refused while the open examination is released,
// printed, and saved by another user number (an empty DocGh counts as the
// current user's number).
bool switchUserRefused(bool reportState, const QVariant& printedCount, const QString& docGh,
    const QString& currentNumber, const QString& chosenNumber);

}  // namespace rezori
