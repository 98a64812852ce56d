#pragma once

#include "core/Error.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace rezori {

// Runs a database or file action of a settings page; a failure is shown in
// a warning box and the page keeps what it shows. Returns whether it ran.
template <typename Action> bool reported(QWidget* parent, const QString& title, Action&& action)
{
    try {
        action();
        return true;
    } catch (const Error& error) {
        QMessageBox::warning(parent, title, error.message());
        return false;
    }
}

}  // namespace rezori
