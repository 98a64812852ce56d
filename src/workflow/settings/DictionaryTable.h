#pragma once

#include <QList>
#include <QString>

namespace rezori {

class Connection;

namespace settings {

// One of the drop-down dictionaries of page "临床信息": a table with an
// identity "id" and one text column named like the table. "临床诊断" lives
// in the template database, the other two in the main database.
class DictionaryTable {
public:
    enum class Kind { ClinicalDiagnosis, AuxiliaryDiagnosis, DeviceModel };

    struct Row {
        int id = 0;
        QString text;
    };

    DictionaryTable(const Connection& connection, Kind kind);

    QList<Row> rows() const;
    // The actions return the message to show when they refuse, empty text when done.
    QString add(const QString& text) const;
    QString change(int id, const QString& text) const;
    void remove(int id) const;

    static QString tableName(Kind kind);

private:
    const Connection& connection_;
    QString table_;  // one of the three fixed names, never user input
};

}  // namespace settings
}  // namespace rezori
