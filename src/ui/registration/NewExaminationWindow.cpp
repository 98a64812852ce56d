/*
 * Dialog that collects a new patient's name, sex and age plus one of four modes. It then passes
 * them to the create_ callback given by its owner. Every time it is shown, showEvent resets the
 * fields and shows the next examination number as a preview. confirm refuses an empty name and
 * closes the dialog only when the callback reports success; otherwise the dialog stays open.
 * Cancel rejects the dialog and also emits cancelled.
 */
#include "ui/registration/NewExaminationWindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rezori {

namespace {

// The index of each caption is the button id that mode() casts to NewExaminationMode.
constexpr const char* kModeCaptions[] = {"写报告+采集图像", "仅写报告", "仅采集图像", "仅增加记录不采集、不写报告"};

}  // namespace

NewExaminationWindow::NewExaminationWindow(
    TSystemParams& params, std::function<bool(NewExaminationMode, const TypedPatient&)> create, QWidget* parent)
    : QDialog(parent), params_(params), create_(std::move(create))
{
    setObjectName(QStringLiteral("TNewPatientForm"));
    setWindowTitle(QStringLiteral("新病例"));
    auto* banner = new QLabel(QStringLiteral("      创建新病例-输入病人资料"), this);
    banner->setObjectName(QStringLiteral("Lbl_Banner"));
    banner->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: navy"));

    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edt_Number"));
    // Read-only because the number is only a preview; the real one is assigned when the
    // examination is created.
    number_->setReadOnly(true);
    number_->setToolTip(QStringLiteral("新病例创建时分配超声号；若此号已被占用，将使用下一个号"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edt_Name"));
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("CB_Sex"));
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    age_ = new QSpinBox(this);
    age_->setObjectName(QStringLiteral("Edt_Age"));
    age_->setRange(0, 200);
    ageUnit_ = new QComboBox(this);
    ageUnit_->setObjectName(QStringLiteral("CB_AgeUnit"));
    ageUnit_->addItems({QStringLiteral("岁"), QStringLiteral("月"), QStringLiteral("天"), QStringLiteral("小时")});
    auto* ageRow = new QHBoxLayout;
    ageRow->addWidget(age_, 1);
    ageRow->addWidget(ageUnit_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("超 声 号:"), number_);
    form->addRow(QStringLiteral("姓     名:"), name_);
    form->addRow(QStringLiteral("性      别:"), sex_);
    form->addRow(QStringLiteral("年     龄: "), ageRow);

    auto* modeBox = new QGroupBox(QStringLiteral("类型"), this);
    modeBox->setObjectName(QStringLiteral("RG_Mode"));
    auto* modeColumn = new QVBoxLayout(modeBox);
    modes_ = new QButtonGroup(this);
    // Four buttons, one for each caption, with ids 0 to 3; the first one is checked below.
    for (int mode = 0; mode < 4; ++mode) {
        auto* button = new QRadioButton(QString::fromUtf8(kModeCaptions[mode]), modeBox);
        button->setObjectName(QStringLiteral("RB_Mode%1").arg(mode));
        modes_->addButton(button, mode);
        modeColumn->addWidget(button);
    }
    modes_->button(0)->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("确消"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(form);
    layout->addWidget(modeBox);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &NewExaminationWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        reject();
        emit cancelled();
    });
}

void NewExaminationWindow::showEvent(QShowEvent* event)
{
    // Each showing recomputes the number from the current time and clears the previous patient:
    // sex 女, age 0 岁.
    number_->setText(nextExaminationNumber(params_, QDateTime::currentDateTime()));
    name_->clear();
    sex_->setCurrentText(QStringLiteral("女"));
    age_->setValue(0);
    ageUnit_->setCurrentText(QStringLiteral("岁"));
    name_->setFocus();
    QDialog::showEvent(event);
}

NewExaminationMode NewExaminationWindow::mode() const
{
    // checkedId is -1 when no button is checked; qMax turns that into 0, the first mode.
    return NewExaminationMode(qMax(0, modes_->checkedId()));
}

TypedPatient NewExaminationWindow::patient() const
{
    // The age is passed as text, so a spin value of 35 becomes "35"; the name is trimmed, as
    // confirm checks it.
    return {name_->text().trimmed(), sex_->currentText(), QString::number(age_->value()), ageUnit_->currentText()};
}

void NewExaminationWindow::confirm()
{
    if (name_->text().trimmed().isEmpty()) {
        QMessageBox::information(this, QStringLiteral("新病例"), QStringLiteral("请输入病人姓名！"));
        name_->setFocus();
        return;
    }
    // With no callback, or with one that returns false, the dialog stays open with what was typed.
    if (create_ && create_(mode(), patient()))
        accept();
}

}  // namespace rezori
