/*
 * Builds the login window as a fixed 480x320 frameless dialog whose controls sit at absolute pixel
 * positions. Each control's object name doubles as its section in the layout file. Every time the
 * window is shown, it applies that file if one is found, refills the name and number drop-downs,
 * and focuses the password. Choosing or typing a name or a number looks up its partner in
 * UserDirectory. Confirming stores the checked rights in login_ and accepts. "退出" and registration
 * both end sibling programs and reject. Two text-less spots react to double-clicks: the name label
 * clears a logged-in mark, and the bottom strip saves the layout.
 */
#include "ui/users/LoginForm.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/process/SiblingPrograms.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/users/SitePasswordHashing.h"
#include "core/users/UserDirectory.h"
#include "ui/users/LoginLayout.h"
#include "ui/users/PasswordPrompt.h"
#include "ui/users/RegUserForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace rezori {

namespace {

// Reading finds this file case-insensitively under programDirectory_. Saving joins it to
// programDirectory_ with no separator, so the save path is right only when that string ends in
// one.
const QString kLayoutFile = QStringLiteral("LogoConfig.ini");

// Creates a child of type T and gives it the object name that applyLoginLayout and saveLoginLayout
// look up. It also gives it absolute geometry, since the window uses no layout manager.
template <typename T> T* place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// Starts the label at the point with an empty size; adjustSize then fits it to the text.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QPoint& at)
{
    auto* widget = place<QLabel>(parent, name, QRect(at, QSize()));
    widget->setText(text);
    widget->adjustSize();
    return widget;
}

}  // namespace

Tlogoform::Tlogoform(UserDirectory& users, const QString& programDirectory, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), users_(users), programDirectory_(programDirectory)
{
    setObjectName(QStringLiteral("Tlogoform"));
    setWindowTitle(QStringLiteral("用户登录"));
    // The size is fixed because every control below is placed in absolute pixels inside it.
    setFixedSize(480, 320);
    setStyleSheet(QStringLiteral("Tlogoform { background: #F0F0F0; border: 1px solid #7A8CA5; }"));

    auto* banner = place<QLabel>(this, "Image_Logo", QRect(1, 1, 478, 118));
    // KeepAspectRatioByExpanding scales the logo until it covers the whole 478x118 banner. Without
    // a logo file, the banner gets a gradient instead.
    const QString logo = findCaseInsensitive(programDirectory_, QStringLiteral("backimage/logo.jpg"));
    if (!logo.isEmpty())
        banner->setPixmap(
            QPixmap(logo).scaled(banner->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    else
        banner->setStyleSheet(
            QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1F4E8C, stop:1 #5B8FD0);"));

    QLabel* product = label(this, "L_CanPinName", QStringLiteral("超声医学影像报告管理系统"), QPoint(30, 34));
    QFont productFont = product->font();
    productFont.setPointSize(18);
    productFont.setBold(true);
    product->setFont(productFont);
    product->setStyleSheet(QStringLiteral("color: white;"));
    // Sized again because label() fitted the text to the default font, before the 18-point bold
    // font was set.
    product->adjustSize();
    QLabel* version = label(this, "L_Ver", QStringLiteral("Version 1.0"), QPoint(300, 84));
    version->setStyleSheet(QStringLiteral("color: #FFD0D0;"));
    QLabel* edition = label(this, "L_VerEX", QStringLiteral("专业版"), QPoint(400, 84));
    edition->setStyleSheet(QStringLiteral("color: white;"));

    nameLabel_ = label(this, "L_userName", QStringLiteral("用户名:"), QPoint(100, 143));
    names_ = place<QComboBox>(this, "usercombox", QRect(170, 138, 200, 28));
    // Editable so a user can type a name or number that is not listed. The line edits this creates
    // are the ones the event filter watches for Enter.
    names_->setEditable(true);
    label(this, "L_GongHao", QStringLiteral("工　号:"), QPoint(100, 179));
    numbers_ = place<QComboBox>(this, "ghcombox", QRect(170, 174, 200, 28));
    numbers_->setEditable(true);
    auto* passwordButton = place<QToolButton>(this, "Sb_PassWord", QRect(92, 210, 70, 28));
    passwordButton->setText(QStringLiteral("密　码:"));
    passwordButton->setToolTip(QStringLiteral("修改密码"));
    passwordButton->setAutoRaise(true);
    password_ = place<QLineEdit>(this, "pwedit", QRect(170, 210, 200, 28));
    password_->setEchoMode(QLineEdit::Password);

    auto* line = place<QFrame>(this, "Bevel_Line", QRect(20, 252, 440, 2));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* ok = place<QPushButton>(this, "SB_OK", QRect(110, 266, 80, 30));
    ok->setText(QStringLiteral("确定"));
    ok->setDefault(true);  // Enter in the password field presses it
    auto* exit = place<QPushButton>(this, "SB_Exit", QRect(200, 266, 80, 30));
    exit->setText(QStringLiteral("退出"));
    auto* reg = place<QPushButton>(this, "SB_Reg", QRect(290, 266, 80, 30));
    reg->setText(QStringLiteral("注册"));
    // A text-less 480x12 strip along the bottom edge; double-clicking it saves the current layout.
    saveLayoutLabel_ = place<QLabel>(this, "L_SaveLayout", QRect(0, 306, 480, 12));

    // activated fires only on a user's choice, not on setCurrentText. So nameChosen setting the
    // number does not trigger numberChosen, and the reverse holds too.
    connect(names_, &QComboBox::activated, this, &Tlogoform::nameChosen);
    connect(numbers_, &QComboBox::activated, this, &Tlogoform::numberChosen);
    connect(ok, &QPushButton::clicked, this, &Tlogoform::confirm);
    connect(exit, &QPushButton::clicked, this, [this] {
        KillSiblings();
        reject();
    });
    connect(reg, &QPushButton::clicked, this, &Tlogoform::openRegistration);
    connect(passwordButton, &QToolButton::clicked, this, &Tlogoform::changePasswords);
    // Enter is watched in the two combo line edits, and double-clicks on the two labels.
    for (QObject* watched : {static_cast<QObject*>(names_->lineEdit()), static_cast<QObject*>(numbers_->lineEdit()),
             static_cast<QObject*>(nameLabel_), static_cast<QObject*>(saveLayoutLabel_)})
        watched->installEventFilter(this);
}

void Tlogoform::showEvent(QShowEvent* event)
{
    // The layout is applied on every show, so edits to the file take effect the next time the
    // window opens. A parse error is logged, and the window keeps its built-in design.
    QDialog::showEvent(event);
    const QString layout = findCaseInsensitive(programDirectory_, kLayoutFile);
    if (!layout.isEmpty()) {
        try {
            applyLoginLayout(*this, layout);
        } catch (const Error& e) {
            WriteLog(QStringLiteral("登录"), e.message());
        }
    }
    fillUsers();
    password_->setFocus();
}

void Tlogoform::fillUsers()
{
    // Both lists are filled in the same order, so index i is the same user in each. Selecting
    // index 0 in both starts them paired; an empty directory leaves both at -1.
    names_->clear();
    numbers_->clear();
    for (const UserEntry& user : users_.displayedUsers()) {
        names_->addItem(user.name);
        numbers_->addItem(QString::number(user.number));
    }
    names_->setCurrentIndex(names_->count() > 0 ? 0 : -1);
    numbers_->setCurrentIndex(numbers_->count() > 0 ? 0 : -1);
}

void Tlogoform::nameChosen()
{
    // An unknown name blanks the number field rather than leaving a stale number beside it.
    const std::optional<int> number = users_.numberOfName(names_->currentText().trimmed());
    numbers_->setCurrentText(number ? QString::number(*number) : QString());
    password_->setFocus();
}

void Tlogoform::numberChosen()
{
    bool ok = false;
    const int number = numbers_->currentText().trimmed().toInt(&ok);
    // Non-numeric text skips the lookup and blanks the name.
    const std::optional<QString> name = ok ? users_.nameOfNumber(number) : std::nullopt;
    names_->setCurrentText(name.value_or(QString()));
    password_->setFocus();
}

bool Tlogoform::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == names_->lineEdit())
                nameChosen();
            else if (watched == numbers_->lineEdit())
                numberChosen();
            // Enter is consumed only in the two combo line edits, so it syncs the partner field
            // without also pressing the default "确定" button.
            return watched == names_->lineEdit() || watched == numbers_->lineEdit();
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Double-clicking "用户名:" clears the logged-in mark of whatever name is typed, without
        // checking any password.
        if (watched == nameLabel_) {
            // Clears a stale "logged in" mark left by a station that crashed.
            users_.SetLoggedIn(names_->currentText().trimmed(), false);
            return true;
        }
        if (watched == saveLayoutLabel_) {
            try {
                // A write failure raises Error, whose message is shown in place of the success
                // note.
                saveLoginLayout(*this, programDirectory_ + kLayoutFile);
                information(QStringLiteral("保存成功!"));
            } catch (const Error& e) {
                information(e.message());
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tlogoform::information(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text);
}

void Tlogoform::confirm()
{
    TLoginQX rights;
    switch (users_.checkLogin(
        names_->currentText().trimmed(), numbers_->currentText().trimmed(), password_->text(), &rights)) {
    case LoginCheck::EmptyName:
        information(QStringLiteral("请输入用户名"));
        return;
    // Other outcomes either return here or fall through to the login that follows.
    case LoginCheck::WrongPassword:
        information(QStringLiteral("密码错误，请重新输入!"));
        // Selecting the wrong password lets the next keystrokes replace it.
        password_->selectAll();
        password_->setFocus();
        return;
    case LoginCheck::Accepted:
        break;
    }
    // Stored before accept so that login() is valid once exec returns Accepted.
    login_ = rights;
    users_.SetLoggedIn(login_.name, true);
    WriteLog(QStringLiteral("登录"), QStringLiteral("用户 %1（工号 %2）登录").arg(login_.name, login_.number));
    // A site whose passwords are still kept in the clear hears it at every
    // start, the administrator in so many words.
    if (!users_.hashesPasswords()) {
        // Logged at every login; only users with the B_SysSetup right also see it in a message
        // box.
        WriteLog(QStringLiteral("密码"), passwordHashingOffWarning());
        if (login_.B_SysSetup)
            information(passwordHashingOffWarning());
    }
    accept();
}

void Tlogoform::changePasswords()
{
    TLoginQX user;
    // The typed name, number and password must pass the same check as a login before any change is
    // offered.
    if (users_.checkLogin(names_->currentText().trimmed(), numbers_->currentText().trimmed(), password_->text(), &user)
        != LoginCheck::Accepted) {
        information(QStringLiteral("请先输入正的用户和密码后再点修密码"));
        return;
    }
    const std::optional<QString> typed
        = askPassword(this, QStringLiteral("修改用户密码   _"), QStringLiteral("请输入新密码   _"));
    if (!typed)
        return;
    // A blank or whitespace-only new password is refused. The typed text itself is passed on
    // untrimmed.
    if (typed->trimmed().isEmpty()) {
        information(QStringLiteral("输入内容为空,请重新点修改密码"));
        return;
    }
    const int number = user.number.toInt();
    if (!reportChange([&] { return users_.changePassword(user, number, *typed); }, QStringLiteral("密码修改成功!")))
        return;
    // Cleared because the old password in the field no longer matches.
    password_->clear();
    // A second ("管理") password is offered only after the first change succeeded.
    if (QMessageBox::question(this, QStringLiteral("管理密码"), QStringLiteral("需要修改管理密码吗?     !"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        askSecondPassword(user);
}

// Tells what the change did; true when it was made.
bool Tlogoform::reportChange(const std::function<UserChange()>& change, const QString& done)
{
    UserChange result = UserChange::BadInput;
    try {
        // change() either overwrites the BadInput start value or throws; a throw reports the
        // message and returns false. BadInput and any unlisted outcome end in the generic failure
        // message.
        result = change();
    } catch (const Error& e) {
        information(QStringLiteral("密码修改失败：%1").arg(e.message()));
        return false;
    }
    switch (result) {
    case UserChange::Done:
        information(done);
        return true;
    case UserChange::NotAllowed:
        information(QStringLiteral("    您没有权限来执行此操作！"));
        return false;
    case UserChange::NoSuchUser:
        information(QStringLiteral("密码修改失败：该用户已被删除!"));
        return false;
    default:
        information(QStringLiteral("密码修改失败!"));
        return false;
    }
}

void Tlogoform::askSecondPassword(const TLoginQX& user)
{
    // Allows two tries. An empty entry warns and asks again, the second empty entry only warns,
    // and Cancel ends at once. Unlike the first password, a whitespace-only entry counts as
    // non-empty here.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<QString> typed
            = askPassword(this, QStringLiteral("管理密码   _"), QStringLiteral("请输入管理密码   _"));
        if (!typed)
            return;
        if (!typed->isEmpty()) {
            // One non-empty entry ends the loop whether or not the change succeeded.
            reportChange([&] { return users_.changeSecondPassword(user, user.number.toInt(), *typed); },
                QStringLiteral("管理密码设置成功!"));
            return;
        }
        information(attempt == 0 ? QStringLiteral("管理密码为空!,请重新输入") : QStringLiteral("管理密码为空!"));
    }
}

void Tlogoform::openRegistration()
{
    // Runs modally; whatever the user does there, the program then ends.
    TRegUserForm registration(users_, this);
    registration.exec();
    // Leaving the registration window ends the program: a new user logs in at the next start.
    KillSiblings();
    reject();
}

}  // namespace rezori
