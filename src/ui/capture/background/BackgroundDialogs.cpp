/*
 * Answers background capture's questions with modal Qt dialogs over the given window.
 */
#include "ui/capture/background/BackgroundDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace rezori {

std::optional<QString> BackgroundDialogs::askName(const QString& current)
{
    QInputDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("BackgroundNameDialog"));
    dialog.setWindowTitle(QStringLiteral("病人标注          "));
    dialog.setLabelText(QStringLiteral("请输入病人姓名"));
    dialog.setTextValue(current);
    // Cancelling or closing gives nullopt. An accepted empty field gives an empty string, not
    // nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void BackgroundDialogs::tell(const QString& message)
{
    QMessageBox::information(&window_, QStringLiteral("后台采集"), message);
}

}  // namespace rezori
