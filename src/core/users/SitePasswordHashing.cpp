/*
 * Reads and writes the site-wide switch that decides whether passwords are stored hashed, through
 * NamedParameters on the given connection. It also supplies the text the administrator sees while
 * the switch is off.
 */
#include "core/users/SitePasswordHashing.h"

#include "core/database/NamedParameters.h"

namespace rezori {

// Defined outside the anonymous namespace because the header declares it extern.
const QString kPasswordHashingParameter = QStringLiteral("密码加密存储");

namespace {

const QString kOn = QStringLiteral("是");
const QString kOff = QStringLiteral("否");

}  // namespace

bool sitePasswordHashing(const Connection& connection)
{
    // The value is compared after trimming. Anything other than kOn, including kOff, reads as off.
    return NamedParameters(connection).ReadNamedParam(kPasswordHashingParameter).trimmed() == kOn;
}

void setSitePasswordHashing(const Connection& connection, bool on)
{
    // Always writes one of the two fixed values, so sitePasswordHashing reads it back exactly.
    NamedParameters(connection).WriteNamedParam(kPasswordHashingParameter, on ? kOn : kOff);
}

QString passwordHashingOffWarning()
{
    return QStringLiteral("本科室数据库中的用户密码仍以明文保存（Windows 工作站需要如此）。"
                          "所有诊室都改用本系统后，请由管理员运行 rezori-admin hash-passwords --link 数据连接文件，"
                          "将全部密码一次改为加密保存。");
}

}  // namespace rezori
