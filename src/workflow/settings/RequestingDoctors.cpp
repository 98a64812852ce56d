/*
 * Lists and edits the requesting departments and their doctors on the main connection. The lists
 * come from PatientChoices, while every add and remove goes straight to table shenqingdoc, one row
 * per department and doctor pair. A department exists only through its rows, so it is added with
 * its first doctor and removed by deleting all of them.
 */
#include "workflow/settings/RequestingDoctors.h"

#include "core/database/Statement.h"
#include "record/PatientChoices.h"

namespace rezori::settings {

QStringList RequestingDoctors::departments() const
{
    return PatientChoices(main_, nullptr).departments();
}

QStringList RequestingDoctors::doctors(const QString& department) const
{
    return PatientChoices(main_, nullptr).doctorsOfDepartment(department);
}

QString RequestingDoctors::addDepartment(const QString& department, const QString& doctor) const
{
    // Checks run department first here and doctor first in addDoctor, so with both fields empty
    // each action names a different missing field.
    if (department.isEmpty())
        return QStringLiteral("科室名称为空,请输入科室名称");
    if (doctor.isEmpty())
        return QStringLiteral("申请医生姓名为空,新增加的科室名称至少要有一位申请请医生!");
    insert(department, doctor);
    return {};
}

QString RequestingDoctors::addDoctor(const QString& department, const QString& doctor) const
{
    if (doctor.isEmpty())
        return QStringLiteral("请输入申请医生姓名");
    if (department.isEmpty())
        return QStringLiteral("请选择所属科室!");
    insert(department, doctor);
    return {};
}

void RequestingDoctors::removeDepartment(const QString& department) const
{
    Statement(main_, QStringLiteral("delete from shenqingdoc where 科室名称 = :department"))
        .bind(QStringLiteral(":department"), department)
        .exec();
}

void RequestingDoctors::removeDoctor(const QString& department, const QString& doctor) const
{
    Statement(main_, QStringLiteral("delete from shenqingdoc where 科室名称 = :department and 姓名 = :doctor"))
        .bind(QStringLiteral(":department"), department)
        .bind(QStringLiteral(":doctor"), doctor)
        .exec();
}

// No check for an existing pair is made before the insert.
void RequestingDoctors::insert(const QString& department, const QString& doctor) const
{
    Statement(main_, QStringLiteral("insert into shenqingdoc (科室名称, 姓名) values (:department, :doctor)"))
        .bind(QStringLiteral(":department"), department)
        .bind(QStringLiteral(":doctor"), doctor)
        .exec();
}

}  // namespace rezori::settings
