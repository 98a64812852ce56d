#pragma once

#include "core/config/ConfigKey.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace rezori {

class Connection;

// The three lists of the parts window's tab "检查大类".
enum class ExaminationList { Class, Method, Route };

// A list's procedures on SQL Server, its table on the other engines, and the
// key of its default value.
struct ExaminationListNames {
    ExaminationList list;
    const char* table;
    const char* selectAll;
    const char* add;
    const char* edit;
    const char* remove;
    ConfigKey defaultValue;
};
const ExaminationListNames& examinationListNames(ExaminationList list);

// The class, method and route lists of the template database. They are the
// server procedures the Windows program called (JC_Class_SelectAll,
// Jc_Class_add …): on SQL Server those are called by name, on PostgreSQL and
// SQLite the program's own statements have the same effect, each change in
// one transaction. Failures throw Error(Database).
class ExaminationListProcedures {
public:
    virtual ~ExaminationListProcedures() = default;

    static std::unique_ptr<ExaminationListProcedures> forConnection(const Connection& connection);

    // The names (column cname) in table order, trimmed, empty ones left out.
    QStringList selectAll(ExaminationList list) const;
    // A name already in the list is not added again.
    virtual void add(ExaminationList list, const QString& name) const = 0;
    virtual void edit(ExaminationList list, const QString& newName, const QString& oldName) const = 0;
    virtual void remove(ExaminationList list, const QString& name) const = 0;

protected:
    virtual QStringList rows(ExaminationList list) const = 0;
};

}  // namespace rezori
