#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace rezori::test {

// Answers every message box that opens while `run` runs with the first of
// `answers` it has (or accepts it) and returns their texts.
inline QStringList messagesDuring(
    const std::function<void()>& run, const QList<QMessageBox::StandardButton>& answers = {})
{
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown, &answers] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown << box->text();
        for (QMessageBox::StandardButton answer : answers) {
            if (QAbstractButton* button = box->button(answer)) {
                button->click();
                return;
            }
        }
        box->accept();
    });
    closer.start(10);
    run();
    return shown;
}

}  // namespace rezori::test
