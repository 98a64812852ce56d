#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace rezori {

// The "病人资料" page: the entry fields of the open examination, each named
// as the window design names it (patient_cs_id, patient_cs_name …), laid out
// from one table.
class PatientPage : public QWidget {
    Q_OBJECT

public:
    explicit PatientPage(QWidget* parent = nullptr);

    QLineEdit* nameField() const;
    QComboBox* sexField() const;
    QLineEdit* ageField() const;
    QComboBox* requestingDoctorField() const;
    QLineEdit* patientNumberField() const;

private:
    template <typename T> T* field(const char* objectName) const;
};

}  // namespace rezori
