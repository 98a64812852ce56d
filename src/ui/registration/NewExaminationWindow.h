#pragma once

#include "workflow/registration/NewExaminationModes.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace rezori {

// "新病例": a new examination from a typed name, sex and age, in one of the
// four modes.
class NewExaminationWindow : public QDialog {
    Q_OBJECT

public:
    // `create` makes the examination of the chosen mode; true closes the window.
    NewExaminationWindow(TSystemParams& params, std::function<bool(NewExaminationMode, const TypedPatient&)> create,
        QWidget* parent = nullptr);

    NewExaminationMode mode() const;
    TypedPatient patient() const;
    // "确定".
    void confirm();

signals:
    // "确消": the window closed without a new examination.
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSystemParams& params_;
    std::function<bool(NewExaminationMode, const TypedPatient&)> create_;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* sex_ = nullptr;
    QSpinBox* age_ = nullptr;
    QComboBox* ageUnit_ = nullptr;
    QButtonGroup* modes_ = nullptr;
};

}  // namespace rezori
