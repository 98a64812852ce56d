/*
 * Dialog that moves one waiting entry to another queue. The list holds the queue names and the
 * combo the priority names, both read over the main connection when the dialog is built. Choosing
 * a queue preselects the default priority the work list gives for it. The refer button passes
 * entry, queue name and priority text to the work list, shows the message it returns, and closes
 * the dialog only when the result reports done.
 */
#include "ui/registration/queue/ReferralWindow.h"

#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueTable.h"
#include "workflow/queue/QueueWorkList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

// The entry id is kept for refer. The connection is used only here to fill both lists, so the
// dialog holds no reference to it.
ReferralWindow::ReferralWindow(QueueWorkList& lists, const Connection& main, int entryId, QWidget* parent)
    : QDialog(parent), lists_(lists), entryId_(entryId)
{
    setWindowTitle(QStringLiteral("转诊"));
    setObjectName(QStringLiteral("ReferralWindow"));
    auto* layout = new QVBoxLayout(this);
    queues_ = new QListWidget(this);
    queues_->setObjectName(QStringLiteral("Lst_Queues"));
    queues_->addItems(QueueTable(main).names());
    layout->addWidget(queues_);
    auto* priorityRow = new QHBoxLayout;
    priorityRow->addWidget(new QLabel(QStringLiteral("优先级"), this));
    priority_ = new QComboBox(this);
    priority_->setObjectName(QStringLiteral("Cbx_Priority"));
    priority_->addItems(QueuePriorityTable(main).names());
    priorityRow->addWidget(priority_, 1);
    layout->addLayout(priorityRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral(" 转诊"), this);
    ok->setObjectName(QStringLiteral("Btn_Refer"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ReferralWindow::refer);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before row 0 is set below, so the first queue's default priority is already chosen
    // when the dialog opens.
    connect(queues_, &QListWidget::currentRowChanged, this, &ReferralWindow::showDefaultPriority);
    if (queues_->count() > 0)
        queues_->setCurrentRow(0);
}

void ReferralWindow::showDefaultPriority()
{
    const QListWidgetItem* queue = queues_->currentItem();
    // findText gives -1 when the default priority is not one of the combo's names, which leaves no
    // priority selected, just as having no current queue does.
    priority_->setCurrentIndex(queue ? priority_->findText(lists_.defaultPriorityOf(queue->text())) : -1);
}

void ReferralWindow::refer()
{
    const QListWidgetItem* queue = queues_->currentItem();
    // With no queue selected an empty name is passed. Whatever the work list answers is shown, and
    // the dialog stays open unless the result reports done.
    const QueueWorkList::Referral result
        = lists_.refer(entryId_, queue ? queue->text() : QString(), priority_->currentText());
    QMessageBox::information(this, QStringLiteral("转诊"), result.message);
    if (result.done)
        accept();
}

}  // namespace rezori
