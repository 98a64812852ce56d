#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace rezori {

// The dataset a layout sees: one row of named values (the examination row as
// "db"). Dataset and field names are compared without regard to letter case,
// as PostgreSQL folds them and layouts spell them as the Windows database did.
class ReportFields {
public:
    ReportFields() = default;
    explicit ReportFields(QString dataSetName) : dataSetName_(std::move(dataSetName)) {}

    const QString& dataSetName() const { return dataSetName_; }
    // Another name the dataset answers to.
    void addDataSetName(const QString& name) { otherNames_.append(name); }
    void set(const QString& field, const QString& value);
    std::optional<QString> value(const QString& dataSet, const QString& field) const;

private:
    QString dataSetName_ = QStringLiteral("db");
    QStringList otherNames_;
    QHash<QString, QString> values_;  // by lower-case name
};

// A database value as a layout shows it: empty for null, a date-time as the
// Windows program turned it into text (the date alone at midnight).
QString reportFieldText(const QVariant& value);

}  // namespace rezori
