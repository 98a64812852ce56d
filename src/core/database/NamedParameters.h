#pragma once

#include <QString>

namespace rezori {

class Connection;

// Site-wide values kept by name in the table ExFieldItemLst (ExFieldName,
// ExFieldItemValues, ExFieldItemName). A missing row reads as empty text.
class NamedParameters {
public:
    explicit NamedParameters(const Connection& connection) : connection_(connection) { }

    QString ReadNamedParam(const QString& name) const;
    // The display name (ExFieldItemName) rather than the value.
    QString ReadNamedParamCaption(const QString& name) const;
    // Inserts the row when there is none, otherwise updates its value.
    void WriteNamedParam(const QString& name, const QString& value) const;

private:
    QString read(const char* column, const QString& name) const;

    const Connection& connection_;
};

}  // namespace rezori
