/*
 * Lists the desktop's installed input methods with the user's stored preference preselected, then
 * lets the user switch to the chosen one now or store it as their preference. The constructor
 * fills the list once and looks up the preference by the login's number. Both buttons read the
 * selection through chosen(), which returns an empty string when nothing is selected. Switching
 * goes through InputMethods, and storing goes through UserDirectory.
 */
#include "ui/users/InputMethodForm.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/users/InputMethods.h"
#include "core/users/UserDirectory.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace rezori {

namespace {

// The window closes this long after a switch, so the user sees it happen.
constexpr int kCloseAfterSwitchMs = 500;

}  // namespace

InputMethodForm::InputMethodForm(UserDirectory& users, const TLoginQX& login, QWidget* parent)
    : QDialog(parent), users_(users), login_(login)
{
    setObjectName(QStringLiteral("InputMethodForm"));
    setWindowTitle(QStringLiteral("输入法设置"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List_InputMethods"));
    // If listing the input methods throws Error, the failure goes to the daily log and the list
    // stays empty, so both buttons then find nothing chosen.
    try {
        list_->addItems(InputMethods().installed());
    } catch (const Error& e) {
        WriteLog(QStringLiteral("输入法"), e.message());
    }
    // The preference is keyed by the login's number text converted with toInt, which yields 0 for
    // non-numeric text. Only an exact text match is selected; without one there is no current
    // item.
    const QString preferred = users_.inputMethod(login_.number.toInt());
    const QList<QListWidgetItem*> current = list_->findItems(preferred, Qt::MatchExactly);
    if (!current.isEmpty())
        list_->setCurrentItem(current.first());

    auto* switchButton = new QPushButton(QStringLiteral("切换"), this);
    auto* defaultButton = new QPushButton(QStringLiteral("设为默认"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(switchButton);
    buttons->addWidget(defaultButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list_, 1);
    column->addLayout(buttons);

    connect(switchButton, &QPushButton::clicked, this, [this] {
        if (chosen().isEmpty())
            return;
        InputMethods().activate(chosen());
        // The dialog closes after the delay. Because this dialog is the timer's context object,
        // the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(kCloseAfterSwitchMs, this, &QDialog::accept);
    });
    connect(defaultButton, &QPushButton::clicked, this, [this] {
        if (chosen().isEmpty()) {
            QMessageBox::information(this, windowTitle(), QStringLiteral("没有选择输入法!"));
            return;
        }
        users_.setInputMethod(login_.number.toInt(), chosen());
        QMessageBox::information(this, windowTitle(), QStringLiteral("输入法设置成功!"));
    });
}

QString InputMethodForm::chosen() const
{
    // An empty string means no selection. Both button handlers test for it before acting.
    return list_->currentItem() ? list_->currentItem()->text() : QString();
}

}  // namespace rezori
