#pragma once

#include "core/users/LoginRights.h"
#include "record/EntryChoiceLists.h"
#include "record/PatientFields.h"

#include <QSet>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace rezori {

class PatientChoices;

// The "病人资料" page: the entry fields of the open examination, each named
// as the window design names it (patient_cs_id, patient_cs_name …), laid out
// from one table. The decisions live in the record library; the page shows
// them and reports what the user does.
//
// changed() fires once for every change of a field's value that the page
// did not make itself: typing, choosing, clicking, and texts set from
// outside through the field accessors. Filling the page (setFields,
// loadChoices, applyRights) and what follows from a user's choice (the
// green channel's identifiers, the department's doctors) emit nothing more.
class PatientPage : public QWidget {
    Q_OBJECT

public:
    explicit PatientPage(QWidget* parent = nullptr);

    PatientFields fields() const;
    // The number kind is set by its text. A value a drop-down does not offer
    // is kept and given back by fields() until the user chooses another. The
    // requesting doctors of the examination's department are reloaded.
    void setFields(const PatientFields& fields);

    // Replaces the choice lists and keeps `choices` to reload a department's
    // doctors when one is chosen; the fields keep their texts. Throws Error
    // when a list cannot be read.
    void loadChoices(const PatientChoices* choices, const EntryListSources& sources);
    // What a new examination starts with, as the last loadChoices found it.
    const EntryDefaults& defaults() const { return defaults_; }

    // The green channel among the number kinds, the name field, and the
    // fields whose labels unlock them (locked again as at the start).
    void applyRights(const TLoginQX& rights);
    // Every field read-only (a printed examination, another doctor's).
    // Labels unlock nothing meanwhile.
    void setEntryReadOnly(bool readOnly);

    // Clicks on and changes of the positive/negative marker since the reset.
    int markerChangeCount() const { return markerChanges_; }
    void resetMarkerChangeCount() { markerChanges_ = 0; }

    QLineEdit* nameField() const;
    QComboBox* sexField() const;
    // The positive/negative marker ("阳性标记") the report window offers and sets.
    QComboBox* markerField() const;
    QLineEdit* ageField() const;
    QComboBox* requestingDoctorField() const;
    QLineEdit* patientNumberField() const;

signals:
    void changed();
    // The name field was left with another name than it had when entered.
    void nameLeft(const QString& name);
    // The user changed the reporting doctor (remembered for new examinations).
    void reportingDoctorChosen(const QString& doctor);
    // Enter in the patient number: the number-kind letter and the number.
    void hisLookupRequested(const QString& query);
    // Ctrl+Enter in the patient number: read the insurance card into the
    // number, then look the patient up.
    void insuranceCardLookupRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename T> T* field(const char* objectName) const;
    static void carry(const PatientFields& from, PatientFields& to);
    void fieldChanged(QWidget* field);
    void numberKindChosen();
    void departmentChosen(const QString& department);
    bool reloadDoctors(const QString& department);
    void toggleLock(const QString& field);
    bool fieldEditable(const QString& field) const;
    void updateEditability();
    bool enterPressed(QWidget* field, Qt::KeyboardModifiers modifiers);

    const PatientChoices* choices_ = nullptr;
    EntryDefaults defaults_;
    TLoginQX rights_;
    QSet<QString> unlocked_;  // guarded fields the user has opened
    // hbsqdguid and the examination class, method, route and item name: kept, not shown.
    PatientFields carried_;
    QString doctorsDepartment_;  // the department the requesting doctors are listed for
    QString nameOnEntry_;
    bool entryReadOnly_ = false;
    bool filling_ = false;
    int markerChanges_ = 0;
};

}  // namespace rezori
