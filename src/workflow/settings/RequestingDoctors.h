#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

namespace settings {

// The requesting departments and their doctors (table shenqingdoc) as page
// "临床科室" edits them. The actions return the message to show when they
// refuse, empty text when done.
class RequestingDoctors {
public:
    explicit RequestingDoctors(const Connection& main) : main_(main) { }

    QStringList departments() const;
    QStringList doctors(const QString& department) const;

    // A new department comes with its first doctor.
    QString addDepartment(const QString& department, const QString& doctor) const;
    QString addDoctor(const QString& department, const QString& doctor) const;
    // The department with all its doctors.
    void removeDepartment(const QString& department) const;
    // The doctor of that department only; a namesake elsewhere stays.
    void removeDoctor(const QString& department, const QString& doctor) const;

private:
    void insert(const QString& department, const QString& doctor) const;

    const Connection& main_;
};

}  // namespace settings
}  // namespace rezori
