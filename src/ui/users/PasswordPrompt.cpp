/*
 * Wraps a masked QInputDialog prompt so that Cancel gives nullopt, while an accepted empty entry
 * still gives an empty string.
 */
#include "ui/users/PasswordPrompt.h"

#include <QInputDialog>
#include <QLineEdit>

namespace rezori {

std::optional<QString> askPassword(QWidget* parent, const QString& title, const QString& label)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Password, QString(), &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

}  // namespace rezori
