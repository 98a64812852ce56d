/*
 * A separate window for editing the smart phrase list at the given path, one phrase per line. The
 * list is read again each time the window is shown. The save button's enabled state marks unsaved
 * changes: an edit enables it, a reload or a successful save disables it. Closing with changes
 * asks whether to save, and a failed save keeps the window open.
 */
#include "ui/report/SmartPhraseEditor.h"

#include "core/Error.h"
#include "ui/common/MessageText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

SmartPhraseEditor::SmartPhraseEditor(const QString& path, QWidget* parent) : QWidget(parent, Qt::Window), file_(path)
{
    setObjectName(QStringLiteral("SmartPhraseEditor"));
    setWindowTitle(QStringLiteral("编辑智能词库"));
    auto* column = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo_CiKu"));
    memo_->setToolTip(QStringLiteral("编者辑词库，注意一个词条为一行，请不要太长以免显示不完整!"));
    column->addWidget(memo_, 1);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("Lbl_CiKuCount"));
    column->addWidget(count_);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto button = [this, buttons](const char* objectName, const char* caption) {
        auto* pushButton = new QPushButton(QString::fromUtf8(caption), this);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        buttons->addWidget(pushButton);
        return pushButton;
    };
    connect(button("Btn_Refresh", "刷新"), &QPushButton::clicked, this, &SmartPhraseEditor::reload);
    save_ = button("Btn_Save", "保存");
    connect(save_, &QPushButton::clicked, this, &SmartPhraseEditor::save);
    connect(button("Btn_Delete", "删除"), &QPushButton::clicked, this,
        [this] { memo_->textCursor().removeSelectedText(); });
    connect(button("Btn_Exit", "退出"), &QPushButton::clicked, this, &SmartPhraseEditor::exitAsking);
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        updateCount();
        save_->setEnabled(true);
    });
    resize(420, 520);
}

void SmartPhraseEditor::showEvent(QShowEvent* event)
{
    reload();
    QWidget::showEvent(event);
}

void SmartPhraseEditor::reload()
{
    QStringList lines;
    QString problem;
    try {
        // A list with no file reads as empty; a read error leaves the memo empty and is shown only
        // after the memo and the count are reset.
        lines = file_.read().value_or(QStringList());
    } catch (const Error& e) {
        problem = e.message();
    }
    {
        // Blocking the memo's signals keeps the reload from counting as an edit and enabling save.
        const QSignalBlocker blocker(memo_);
        memo_->setPlainText(lines.join(QLatin1Char('\n')));
    }
    updateCount();
    save_->setEnabled(false);
    if (!problem.isEmpty())
        QMessageBox::warning(this, windowTitle(), problem);
}

bool SmartPhraseEditor::save()
{
    try {
        file_.write(memoLines());
    } catch (const Error& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
        return false;
    }
    save_->setEnabled(false);
    return true;
}

QStringList SmartPhraseEditor::memoLines() const
{
    QStringList lines = listLines(memo_->toPlainText());
    // A final empty line, as when the text ends in a line break, is neither counted nor saved;
    // blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SmartPhraseEditor::updateCount()
{
    count_->setText(QStringLiteral("当前词库中词条总数为:  ") + QString::number(memoLines().size()));
}

QMessageBox::StandardButton SmartPhraseEditor::askBeforeExit()
{
    return QMessageBox::question(this, QStringLiteral("提示: 退出词库编辑器!"),
        displayedMessage(QStringLiteral("当前词库尚存!\r保存退出，请按 是(Y)\r不保存退出，请按 是(N)")),
        QMessageBox::Yes | QMessageBox::No);
}

void SmartPhraseEditor::exitAsking()
{
    // Asks even when nothing changed. Yes saves and stays open if saving fails; No closes without
    // saving. closing_ stops closeEvent from asking twice.
    if (askBeforeExit() == QMessageBox::Yes && !save())
        return;
    closing_ = true;
    close();
}

void SmartPhraseEditor::closeEvent(QCloseEvent* event)
{
    // Any other close asks only while save is enabled.
    if (!closing_ && save_->isEnabled()) {
        if (askBeforeExit() == QMessageBox::Yes && !save()) {
            event->ignore();
            return;
        }
    }
    // Reset so the next close asks again.
    closing_ = false;
    QWidget::closeEvent(event);
}

}  // namespace rezori
