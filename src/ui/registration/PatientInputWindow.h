/*
 * Declares the hand-entry patient dialog, whose count-down must run out before `apply` receives
 * the typed fields; the field widgets it points to are children of the dialog and are deleted with
 * it.
 */
#pragma once

#include "registration/PatientInputCountDown.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QComboBox;

namespace rezori {

// "录入病人信息": patient data typed by hand, copied only after three warnings.
class PatientInputWindow : public QDialog {
    Q_OBJECT

public:
    PatientInputWindow(std::function<void(const PatientInput&)> apply, QWidget* parent = nullptr);

    // "确定".
    void confirm();
    PatientInput input() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(const PatientInput&)> apply_;
    PatientInputCountDown countDown_;
    QLineEdit* name_ = nullptr;
    QLineEdit* age_ = nullptr;
    QComboBox* sex_ = nullptr;
    QLineEdit* outpatient_ = nullptr;
    QLineEdit* inpatient_ = nullptr;
    QLineEdit* department_ = nullptr;
    QLineEdit* doctor_ = nullptr;
};

}  // namespace rezori
