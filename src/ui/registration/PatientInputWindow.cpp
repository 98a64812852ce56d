/*
 * Builds the hand-entry patient dialog and puts a count-down in front of its "确定". Each showing
 * clears every field and restarts the count-down. Each press of "确定" asks the count-down first:
 * while it reports presses still needed, a warning with that number appears and the dialog stays
 * open. Once it reports none, the typed values go to the `apply` callback and the dialog is
 * accepted.
 */
#include "ui/registration/PatientInputWindow.h"

#include "ui/common/MessageText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

PatientInputWindow::PatientInputWindow(std::function<void(const PatientInput&)> apply, QWidget* parent)
    : QDialog(parent), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("TInputPatientForm"));
    setWindowTitle(QStringLiteral("录入病人信息"));
    // Each line edit is parented to the dialog, which owns and deletes it; the object name lets
    // other code find it.
    auto edit = [this](const char* objectName) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(objectName));
        return line;
    };
    name_ = edit("Edt_Name");
    age_ = edit("Edt_Age");
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("CB_Sex"));
    sex_->setEditable(true);
    // The leading empty item is the "nothing chosen" state that showEvent restores with index 0;
    // the box is editable, so other text can be typed.
    sex_->addItems({QString(), QStringLiteral("男"), QStringLiteral("女")});
    outpatient_ = edit("Edt_MenZhenHao");
    inpatient_ = edit("Edt_ZhuYuanHao");
    department_ = edit("Edt_Department");
    doctor_ = edit("Edt_Doctor");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("姓名:"), name_);
    form->addRow(QStringLiteral("年龄:"), age_);
    form->addRow(QStringLiteral("性别:"), sex_);
    form->addRow(QStringLiteral("门诊号:"), outpatient_);
    form->addRow(QStringLiteral("住院号:"), inpatient_);
    form->addRow(QStringLiteral("申请科室:"), department_);
    form->addRow(QStringLiteral("申请医师:"), doctor_);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &PatientInputWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PatientInputWindow::showEvent(QShowEvent* event)
{
    // Runs on every showing, so a reused dialog never carries the last patient's text, and the
    // count-down starts over each time.
    for (QLineEdit* line : {name_, age_, outpatient_, inpatient_, department_, doctor_})
        line->clear();
    sex_->setCurrentIndex(0);
    countDown_.restart();
    QDialog::showEvent(event);
}

PatientInput PatientInputWindow::input() const
{
    // Values go out as typed, untrimmed and unchecked.
    return {name_->text(), age_->text(), sex_->currentText(), outpatient_->text(), inpatient_->text(),
        department_->text(), doctor_->text()};
}

void PatientInputWindow::confirm()
{
    // A value means more presses are still needed; its number goes into the warning and nothing is
    // applied.
    if (const std::optional<int> remaining = countDown_.press()) {
        QMessageBox::warning(this, QStringLiteral("提示--PACS将无法关联到此病人信息"),
            displayedMessage(patientInputWarning(*remaining)));
        return;
    }
    // Without a callback the dialog only closes.
    if (apply_)
        apply_(input());
    accept();
}

}  // namespace rezori
