#include "output/print/PrintedRow.h"

#include "core/database/ServerProcedures.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

namespace rezori {

namespace {

QString exFieldColumn(int field)
{
    return field == 0 ? QStringLiteral("ExFieldBit0") : QStringLiteral("ExFieldBit1");
}

}  // namespace

void recordPrinted(const Connection& main, ServerProcedures& procedures, const PrintedMarks& marks)
{
    Transaction transaction(main);
    procedures.sp_PrintCountAutoInc(marks.number);
    if (marks.exField0)
        storeExField(main, marks.number, 0, *marks.exField0);
    if (marks.exField1)
        storeExField(main, marks.number, 1, *marks.exField1);
    storeMarker(main, marks.number, marks.marker);
    markReportFinished(main, marks.id);
    transaction.commit();
}

void markReportFinished(const Connection& main, int id)
{
    Statement update(main,
        QStringLiteral("update patient set ReportState = :done, State = :cleared0, UPtoRis = :cleared1, "
                       "ImgUpLoadToCSServer = :cleared2, DoubleCheck = :cleared3, UptoZJK = :cleared4, "
                       "WeriteReportStatus = 0, capReportstatus = 0 where id = :id"));
    update.bind(QStringLiteral(":done"), true).bind(QStringLiteral(":id"), id);
    for (int i = 0; i < 5; ++i)
        update.bind(QStringLiteral(":cleared%1").arg(i), false);
    update.exec();
}

void storeMarker(const Connection& main, const QString& number, const QString& marker)
{
    Statement(main, QStringLiteral("update patient set yinyangxing = :marker where csid = :csid"))
        .bind(QStringLiteral(":marker"), marker)
        .bind(QStringLiteral(":csid"), number)
        .exec();
}

void storeExField(const Connection& main, const QString& number, int field, bool value)
{
    Statement(main, QStringLiteral("update patient set %1 = :value where csid = :csid").arg(exFieldColumn(field)))
        .bind(QStringLiteral(":value"), value)
        .bind(QStringLiteral(":csid"), number)
        .exec();
}

std::optional<bool> readExField(const Connection& main, const QString& number, int field)
{
    Statement query(main, QStringLiteral("select %1 from patient where csid = :csid").arg(exFieldColumn(field)));
    query.bind(QStringLiteral(":csid"), number).exec();
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toBool();
}

}  // namespace rezori
