#pragma once

#include <QStringList>
#include <optional>

namespace rezori {

class Connection;

// The choice lists of the patient page that come from the databases: the
// requesting departments and their doctors (shenqingdoc), the users
// (csdoctor) for the four doctor fields, and the dictionaries. Lists hold
// each value once, in the order the database returns them.
class PatientChoices {
public:
    // `templates` may be null: the clinical-diagnosis dictionary lives in the
    // template database.
    PatientChoices(const Connection& main, const Connection* templates) : main_(main), templates_(templates) { }

    QStringList departments() const;
    QStringList doctorsOfDepartment(const QString& department) const;
    QStringList users() const;
    QStringList clinicalDiagnoses() const;
    QStringList auxiliaryDiagnoses() const;
    QStringList deviceModels() const;

private:
    const Connection& main_;
    const Connection* templates_;
};

// The lines of a ".lst" choice file of the program directory (GBK, one
// choice a line, blank lines skipped); nullopt when the file is missing.
std::optional<QStringList> readChoiceFile(const QString& path);

}  // namespace rezori
