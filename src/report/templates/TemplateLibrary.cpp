/*
 * Reads and adds nodes of the template tree in table 常见病变, one query per call through the shared
 * connection. fid links a node to its parent, with 0 marking a root. plainTemplateText turns a
 * stored text, whether RTF or plain, into plain text for the report.
 */
#include "report/templates/TemplateLibrary.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "report/rtf/RtfDocument.h"

#include <QTextDocument>

namespace rezori {

QList<TemplateNode> TemplateLibrary::children(int zid) const
{
    // Ordered by zid, so siblings keep their order of creation.
    Statement query(connection_, QStringLiteral("select zid, 疾病名称 from 常见病变 where fid = :fid order by zid"));
    query.bind(QStringLiteral(":fid"), zid).exec();
    QList<TemplateNode> nodes;
    while (query.next())
        nodes << TemplateNode {query.value(0).toInt(), query.value(1).toString()};
    return nodes;
}

TemplateTexts TemplateLibrary::texts(int zid) const
{
    Statement query(connection_, QStringLiteral("select 超声表现, 超声诊断 from 常见病变 where zid = :zid"));
    query.bind(QStringLiteral(":zid"), zid).exec();
    // No row gives empty texts, which isFolder treats as a folder.
    if (!query.next())
        return {};
    return TemplateTexts {query.value(0).toString(), query.value(1).toString()};
}

QString TemplateLibrary::title(int zid) const
{
    Statement query(connection_, QStringLiteral("select 疾病名称 from 常见病变 where zid = :zid"));
    query.bind(QStringLiteral(":zid"), zid).exec();
    return query.next() ? query.value(0).toString() : QString();
}

// The insert comes from the dialect and returns the new zid as a row. When no row comes back, 0 is
// returned.
int TemplateLibrary::add(int parentZid, const QString& title, const TemplateTexts& texts, const QString& organ) const
{
    Statement insert(connection_,
        connection_.dialect().insertReturningKey(QStringLiteral("常见病变"),
            {QStringLiteral("fid"), QStringLiteral("疾病名称"), QStringLiteral("超声表现"), QStringLiteral("超声诊断"),
                QStringLiteral("脏器")},
            {QStringLiteral(":fid"), QStringLiteral(":title"), QStringLiteral(":findings"),
                QStringLiteral(":conclusion"), QStringLiteral(":organ")},
            QStringLiteral("zid")));
    insert.bind(QStringLiteral(":fid"), parentZid)
        .bind(QStringLiteral(":title"), title)
        .bind(QStringLiteral(":findings"), texts.findings)
        .bind(QStringLiteral(":conclusion"), texts.conclusion)
        .bind(QStringLiteral(":organ"), organ.isEmpty() ? QStringLiteral(" ") : organ)
        .exec();
    return insert.next() ? insert.value(0).toInt() : 0;
}

QString plainTemplateText(const QString& stored)
{
    // A plain stored text is returned as it stands, with its own line ends.
    if (!isRtf(stored))
        return stored;
    QTextDocument document;
    loadRichText(stored, document);
    // toPlainText separates blocks with "\n", which is replaced so that lines end in CR LF as in
    // stored plain texts.
    return document.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace rezori
