/*
 * A modal dialog that edits the examination-number rule read and written through Tcsno in the
 * system params. The design texts given in the constructor are replaced by the stored values every
 * time the dialog is shown. OK checks the counter first, then stores all four fields and saves. On
 * a storage error the message is shown and the dialog stays open. The reset button writes a
 * counter of 0 at once, on its own; a later Cancel does not undo that reset.
 */
#include "ui/record/NumberRuleDialog.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "record/ExaminationNumber.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace rezori {

NumberRuleDialog::NumberRuleDialog(TSystemParams& params, QWidget* parent) : QDialog(parent), params_(params)
{
    setObjectName(QStringLiteral("NumberRuleDialog"));
    setWindowTitle(QStringLiteral("超声号生成规则"));
    setModal(true);
    // The design text is only shown until showEvent fills in the stored rule.
    auto field = [this](const char* name, const QString& design) {
        auto* edit = new QLineEdit(design, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    separator_ = field("Edt_Separator", QStringLiteral("-"));
    dateFormat_ = field("Edt_DateFormat", QStringLiteral("YYYY-MM-DD"));
    prefix_ = field("Edt_Prefix", QStringLiteral("CS"));
    counter_ = field("Edt_Counter", QStringLiteral("0"));
    auto* reset = new QToolButton(this);
    reset->setObjectName(QStringLiteral("SB_Reset"));
    reset->setText(QStringLiteral("重置"));
    reset->setAutoRaise(true);

    auto* group = new QGroupBox(QStringLiteral("超声号生成"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("分隔符:"), separator_);
    form->addRow(QStringLiteral("日期格式:"), dateFormat_);
    form->addRow(QStringLiteral("前缀:"), prefix_);
    auto* counterRow = new QHBoxLayout;
    counterRow->addWidget(counter_, 1);
    counterRow->addWidget(reset);
    form->addRow(QStringLiteral("超声自增基数:"), counterRow);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(group);
    column->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &NumberRuleDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QToolButton::clicked, this, &NumberRuleDialog::reset);
}

void NumberRuleDialog::showEvent(QShowEvent* event)
{
    // Reading again on each show drops any edits a previous Cancel left in the fields.
    const Tcsno format = Tcsno::read(params_);
    separator_->setText(format.separator);
    dateFormat_->setText(format.dateFormat);
    prefix_->setText(format.prefix);
    counter_->setText(QString::number(format.counter));
    QDialog::showEvent(event);
}

void NumberRuleDialog::store(int counter)
{
    // Starting from the stored rule keeps whatever else Tcsno::read returns. Only these four
    // fields are overwritten before writing and saving.
    Tcsno format = Tcsno::read(params_);
    format.separator = separator_->text();
    format.prefix = prefix_->text();
    format.dateFormat = dateFormat_->text();
    format.counter = counter;
    format.write(params_);
    params_.Save();
}

void NumberRuleDialog::confirm()
{
    // Checked before anything changes: a counter that is not a number stores nothing.
    bool ok = false;
    // Surrounding spaces are ignored. Example: " 12 " stores 12, "abc" fails to parse, and "-1"
    // parses but is refused by the check below.
    const int counter = counter_->text().trimmed().toInt(&ok);
    if (!ok || counter < 0) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("超声自增基数必须是不小于0的整数!"));
        counter_->setFocus();
        return;
    }
    try {
        // The dialog is accepted only after the save succeeded. A throwing write leaves it open
        // with the edited values.
        store(counter);
    } catch (const Error& e) {
        QMessageBox::critical(this, windowTitle(), e.message());
        return;
    }
    accept();
}

void NumberRuleDialog::reset()
{
    // The field shows 0 even when the save below fails.
    counter_->setText(QStringLiteral("0"));
    try {
        Tcsno format = Tcsno::read(params_);
        format.counter = 0;
        format.write(params_);
        params_.Save();
    } catch (const Error& e) {
        QMessageBox::critical(this, windowTitle(), e.message());
    }
}

}  // namespace rezori
