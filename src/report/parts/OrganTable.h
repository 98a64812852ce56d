#pragma once

#include "report/parts/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

// One row of the organ table 脏器列表1.
struct Organ {
    int zid = 0;
    QString name;  // 脏器
    Money fee;  // 费用
    QString code;  // icode, the HIS item code
    int normalTemplate = -1;  // DefaultMod: zid in 常见病变, -1 when none
    int displayIndex = 0;  // DisPlayIndex
    QString className;
};

// The organ table of the template database: the parts an examination can
// cover, with their fees, HIS codes, classes and normal templates.
class OrganTable {
public:
    explicit OrganTable(const Connection& connection) : connection_(connection) { }

    // Every organ in display order.
    QList<Organ> organs() const;
    // The names of one class in display order; all names for "所有".
    QStringList namesOfClass(const QString& className) const;
    // The distinct trimmed class names, without empty ones, sorted.
    QStringList classNames() const;

    // A part that is not in the table costs nothing and has no code.
    Money fee(const QString& name) const;
    QString code(const QString& name) const;
    // The zid of the part's normal template, -1 when it has none.
    int normalTemplate(const QString& name) const;

    bool contains(const QString& name) const;
    // zids of the named parts, in the order of the names; unknown names are left out.
    QList<int> zidsOf(const QStringList& names) const;
    // Names of the parts with these zids, in the order of the zids; missing rows are left out.
    QStringList namesOf(const QList<int>& zids) const;

    // The parts window's tab "修改部位": false when the name is taken.
    bool add(const QString& name) const;
    bool rename(const QString& oldName, const QString& newName) const;
    void remove(const QString& name) const;

    // The maintenance window "修改检查部位": rows by zid. insert returns the new zid.
    int insert(const Organ& organ) const;
    void update(const Organ& organ) const;
    void removeRow(int zid) const;
    // Links the organ to its normal template (-1 unlinks).
    void setNormalTemplate(const QString& name, int templateZid) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
