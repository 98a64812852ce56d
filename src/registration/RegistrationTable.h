#pragma once

#include "registration/RegistrationSearch.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QStringList>

namespace rezori {

class Connection;

// One registration's values as an outside system or rezori-admin gives
// them: column names of the registration view, values as text.
using RegistrationValues = QList<QPair<QString, QString>>;

// The registrations: read through the view VDengJi (a site's own view over
// its registration desk, or ours over the table DengJi) and added to DengJi.
// Every value is bound.
class RegistrationTable {
public:
    explicit RegistrationTable(const Connection& connection) : connection_(connection) { }

    QList<QSqlRecord> search(const RegistrationSearch& search) const;
    // "SelectID": the registration with this id, or every registration
    // when none is given; newest first.
    QList<QSqlRecord> byId(const RegistrationId& id) const;
    // The examination classes (ksmc) of the day's ultrasound registrations,
    // trimmed, in the order the database groups them.
    QStringList classesOfDay(const QDate& day) const;

    // Adds a registration to DengJi and returns its id. Modality defaults to
    // "US", DJ_date to `now`, JCState to 0 and the accession number to the
    // id. Throws Error(InvalidArgument) naming a column DengJi does not have or a value
    // its column cannot hold.
    qint64 add(const RegistrationValues& values, const QDateTime& now) const;

private:
    QList<QSqlRecord> rows(Statement& statement) const;

    const Connection& connection_;
};

}  // namespace rezori
