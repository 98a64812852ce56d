/*
 * Builds the select part of the today's list, to which callers append the room and day conditions.
 * A configured text is accepted only when one pattern sees a single SELECT that ends in FROM with
 * a table name and an optional alias, and a second pattern finds none of the refused tokens.
 * Otherwise the engine's default is used.
 */
#include "registration/TodayListQuery.h"

#include "core/log/DailyLog.h"

#include <QRegularExpression>

namespace rezori {

QString defaultTodayListSelect(DatabaseEngine engine)
{
    const bool sqlServer = engine == DatabaseEngine::SqlServer;
    // Both CASE expressions take the same pair through %1 and %2. So SQL Server compares with 1/0
    // and other engines with true/false.
    const QString yes = sqlServer ? QStringLiteral("1") : QStringLiteral("true");
    const QString no = sqlServer ? QStringLiteral("0") : QStringLiteral("false");
    return QStringLiteral(" SELECT csid, name, jianchapart, PrintedCount AS 打印次数,"
                          " CASE SQDScaned WHEN %1 THEN '已扫描' WHEN %2 THEN '未扫描' END AS 申请单,"
                          " CASE DoubleCheck WHEN %1 THEN '是' WHEN %2 THEN '否' END AS 重复检查,"
                          " sex, age, baogaoriqi, workRoomName, id, capReportstatus, WeriteReportStatus from patient ")
        .arg(yes, no);
}

QString todayListSelect(const QString& configured, DatabaseEngine engine)
{
    const QString text = configured.trimmed();
    if (text.isEmpty())
        return defaultTodayListSelect(engine);
    // The pattern is anchored at both ends, so the text must end in the table name or its alias.
    // For example "select a from patient p" passes, but "select a from patient order by a" does
    // not.
    static const QRegularExpression oneSelect(QStringLiteral("^select\\s.+\\sfrom\\s+[\\w\\[\\].]+(\\s+\\w+)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression forbidden(
        QStringLiteral(";|--|/\\*|\\bwhere\\b|\\b(insert|update|delete|drop|exec|execute|alter|create|into)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (oneSelect.match(text).hasMatch() && !forbidden.match(text).hasMatch())
        return QLatin1Char(' ') + text + QLatin1Char(' ');
    WriteLog(QStringLiteral("当日列表"),
        QStringLiteral("sql_TodayList 不是以 FROM 子句结尾的单条 SELECT 语句，改用默认语句: ") + text);
    return defaultTodayListSelect(engine);
}

}  // namespace rezori
