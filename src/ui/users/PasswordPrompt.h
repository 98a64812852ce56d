#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace rezori {

// Asks for a password in a small masked input box; nullopt when cancelled.
std::optional<QString> askPassword(QWidget* parent, const QString& title, const QString& label);

}  // namespace rezori
