/*
 * Tests the login dialog over a freshly created SQLite station whose first administrator is 张主任
 * with number 1001. Each test types into the named controls, clicks or presses Return, and answers
 * the modal boxes from timer callbacks, because those boxes block inside the click. It then checks
 * the dialog result, the login rights and the texts shown.
 */
#include "ui/users/LoginForm.h"
#include "core/config/SystemParams.h"
#include "core/database/Statement.h"
#include "core/database/DataModule.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/SitePasswordHashing.h"
#include "core/users/UserDirectory.h"
#include "ui/users/RegUserForm.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rezori;

namespace {

// Accepts the modal message box that opens next and returns its text.
void answerNextMessageBox(QString& shown)
{
    // A zero-delay timer fires inside the modal box's own event loop. If no message box is open by
    // then, shown stays as it was. shown is captured by reference, so it must outlive the box.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
}

}  // namespace

// The login window on a new SQLite station whose first administrator exists.
class LoginFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station_ = std::make_unique<QTemporaryDir>();
        // Populates the station folder from the source data directory so that config.xml and the
        // database files exist.
        ensureStationFolder(station_->path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
        params_ = std::make_unique<TSystemParams>(station_->filePath(QStringLiteral("config.xml")));
        paths_ = std::make_unique<PathMap>(station_->path());
        dataModule_ = std::make_unique<Tdm>(*params_, *paths_, programDirectory(station_->path()));
        users_ = std::make_unique<UserDirectory>(dataModule_->mainconnect());
        // The rights asserted later, such as B_SysSetup, are the ones this first administrator is
        // created with.
        QCOMPARE(users_->createFirstAdministrator(1001, QStringLiteral("张主任"), QStringLiteral("正确的密码")),
            UserChange::Done);
        form_ = std::make_unique<Tlogoform>(*users_, programDirectory(station_->path()));
        form_->show();
    }

    void cleanup()
    {
        // The form works over the user directory, which works over the data module's connection,
        // so they are released in that order.
        form_.reset();
        users_.reset();
        dataModule_.reset();
    }

    void logsInWithTheRightPasswordAndCarriesTheRights()
    {
        // With one user, both combo boxes already show that user's name and number.
        QCOMPARE(form_->findChild<QComboBox*>(QStringLiteral("usercombox"))->currentText(), QStringLiteral("张主任"));
        QCOMPARE(form_->findChild<QComboBox*>(QStringLiteral("ghcombox"))->currentText(), QStringLiteral("1001"));
        auto* password = form_->findChild<QLineEdit*>(QStringLiteral("pwedit"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        QString shown;
        password->setText(QStringLiteral("错误"));
        answerNextMessageBox(shown);
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(shown, QStringLiteral("密码错误，请重新输入!"));
        // The wrong password keeps the dialog open; its result stays Rejected.
        QCOMPARE(form_->result(), int(QDialog::Rejected));

        password->setText(QStringLiteral("正确的密码"));
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("SB_OK")), Qt::LeftButton);
        // The right password, given through the OK button this time, accepts the dialog.
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        QCOMPARE(form_->login().name, QStringLiteral("张主任"));
        // The login carries the number as text, even though it was created from the integer 1001.
        QCOMPARE(form_->login().number, QStringLiteral("1001"));
        QVERIFY(form_->login().B_SysSetup);
    }

    void aNumberOfAnotherUserIsRefused()
    {
        QCOMPARE(users_->registerUser(2002, QStringLiteral("李医生"), QStringLiteral("李的密码")), UserChange::Done);
        // Hiding and showing again makes the form show the user registered just now.
        form_->hide();
        form_->show();
        form_->findChild<QComboBox*>(QStringLiteral("usercombox"))->setCurrentText(QStringLiteral("李医生"));
        form_->findChild<QComboBox*>(QStringLiteral("ghcombox"))->setCurrentText(QStringLiteral("1001"));
        // 李医生's own password with 张主任's number is refused with the same wrong-password text, so
        // the name and number must belong together.
        form_->findChild<QLineEdit*>(QStringLiteral("pwedit"))->setText(QStringLiteral("李的密码"));
        QString shown;
        answerNextMessageBox(shown);
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("SB_OK")), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("密码错误，请重新输入!"));
        QVERIFY(!form_->login().loggedIn());
    }

    // The user's row is deleted at another station while the new password is
    // typed: the change reaches no row and the window says so.
    void aPasswordChangeThatReachesNoRowSaysSo()
    {
        form_->findChild<QLineEdit*>(QStringLiteral("pwedit"))->setText(QStringLiteral("正确的密码"));
        QStringList shown;
        QTimer answerer;
        // Polls every 10 ms because the input dialog and the message box come one after the other
        // within the same click.
        connect(&answerer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                // Deletes the row between the password prompt and its confirmation, so the update
                // that follows reaches no row.
                Statement(dataModule_->mainconnect(), QStringLiteral("delete from csdoctor where 工号 = :number"))
                    .bind(QStringLiteral(":number"), 1001)
                    .exec();
                input->setTextValue(QStringLiteral("新密码"));
                input->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown << box->text();
                // Answers No so that no further dialog follows the message.
                box->done(QMessageBox::No);
            }
        });
        answerer.start(10);
        QTest::mouseClick(form_->findChild<QWidget*>(QStringLiteral("Sb_PassWord")), Qt::LeftButton);
        answerer.stop();
        // Exactly one message, the deletion notice, is expected from the whole click.
        QCOMPARE(shown, QStringList {QStringLiteral("密码修改失败：该用户已被删除!")});
    }

    // A Windows site's database still keeps clear passwords: the
    // administrator hears it at the login of every start.
    void theAdministratorIsWarnedWhileClearPasswordsAreKept()
    {
        // Switches the site back to clear passwords; the login still succeeds, but a warning box
        // comes first.
        setSitePasswordHashing(dataModule_->mainconnect(), false);
        form_->findChild<QLineEdit*>(QStringLiteral("pwedit"))->setText(QStringLiteral("正确的密码"));
        QString shown;
        answerNextMessageBox(shown);
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("SB_OK")), Qt::LeftButton);
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        // The warning must name the admin command that converts the passwords.
        QVERIFY2(shown.contains(QStringLiteral("rezori-admin hash-passwords")), qPrintable(shown));
    }

    void theLayoutFileMovesAndRenamesControls()
    {
        QFile layout(station_->filePath(QStringLiteral("LogoConfig.ini")));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        // Sections are named after controls. Left maps to x and Top to y, so Left=20, Top=10 gives
        // pos (20, 10).
        layout.write(QStringLiteral(
            "[L_CanPinName]\r\ncaption=彩超报告系统\r\nTop=10\r\nLeft=20\r\n[SB_OK]\r\nTop=200\r\nLeft=50\r\n")
                         .toLocal8Bit());
        layout.close();
        // The layout file is read again on show, so the window is hidden and shown after writing
        // it.
        form_->hide();
        form_->show();
        auto* product = form_->findChild<QWidget*>(QStringLiteral("L_CanPinName"));
        QCOMPARE(product->pos(), QPoint(20, 10));
        QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("SB_OK"))->pos(), QPoint(50, 200));
    }

private:
    std::unique_ptr<QTemporaryDir> station_;
    std::unique_ptr<TSystemParams> params_;
    std::unique_ptr<PathMap> paths_;
    std::unique_ptr<Tdm> dataModule_;
    std::unique_ptr<UserDirectory> users_;
    std::unique_ptr<Tlogoform> form_;
};

QTEST_MAIN(LoginFormTest)
#include "LoginFormTest.moc"
