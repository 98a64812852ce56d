/*
 * Dialog for a queue entry's remark. An editable combo offers the saved phrases read over the main
 * connection, and ask runs it modally and returns the typed or picked text. The combo's context
 * menu saves the current text as a phrase under a sort number asked for in an input dialog, or
 * deletes the phrase with that text. After either change, loadPhrases reads the table again while
 * keeping what was typed.
 */
#include "ui/registration/queue/RemarkWindow.h"

#include "registration/queue/RemarkPhraseTable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

RemarkWindow::RemarkWindow(const Connection& main, QWidget* parent) : QDialog(parent), main_(main)
{
    setWindowTitle(QStringLiteral("工作队列-备注"));
    setObjectName(QStringLiteral("RemarkWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入备注信息"), this));
    phrase_ = new QComboBox(this);
    phrase_->setObjectName(QStringLiteral("Cbx_Remark"));
    phrase_->setEditable(true);
    // NoInsert keeps typed text out of the item list, so a phrase joins the list only through
    // savePhrase and the table.
    phrase_->setInsertPolicy(QComboBox::NoInsert);
    phrase_->setMinimumWidth(360);
    phrase_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives on the stack and exec blocks until it closes, so its actions and their
    // connections are made anew and discarded each time.
    connect(phrase_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("保存当前备注信息")), &QAction::triggered, this, &RemarkWindow::savePhrase);
        connect(menu.addAction(QStringLiteral("删除")), &QAction::triggered, this, &RemarkWindow::deletePhrase);
        menu.exec(phrase_->mapToGlobal(at));
    });
    layout->addWidget(phrase_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Btn_Ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    loadPhrases();
    // Starts with an empty edit text so that no saved phrase is preset as the remark.
    phrase_->setCurrentText(QString());
}

std::optional<QString> RemarkWindow::ask(const Connection& main, QWidget* parent)
{
    RemarkWindow window(main, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read before the window goes out of scope. The result may be a saved phrase, free text or an
    // empty string.
    return window.phrase_->currentText();
}

void RemarkWindow::loadPhrases()
{
    // clear() also empties the edit text, so the typed text is kept here and put back after the
    // phrases are refilled.
    const QString typed = phrase_->currentText();
    phrase_->clear();
    phrase_->addItems(RemarkPhraseTable(main_).phrases());
    phrase_->setCurrentText(typed);
}

void RemarkWindow::savePhrase()
{
    const QString text = phrase_->currentText();
    // Blank or whitespace-only text is never saved.
    if (text.trimmed().isEmpty())
        return;
    bool ok = false;
    const QString number = QInputDialog::getText(
        this, QStringLiteral("排序序号    "), QStringLiteral("请输入排序序号     "), QLineEdit::Normal, QStringLiteral("1"), &ok);
    // Cancelling the input dialog saves nothing. The number is only trimmed, not checked, so any
    // entered text goes to the table as the sort number.
    if (!ok)
        return;
    RemarkPhraseTable(main_).add(number.trimmed(), text);
    loadPhrases();
}

void RemarkWindow::deletePhrase()
{
    // Removes by the current text, which may be typed rather than picked. The edit is blanked
    // afterwards.
    RemarkPhraseTable(main_).remove(phrase_->currentText());
    loadPhrases();
    phrase_->setCurrentText(QString());
}

}  // namespace rezori
