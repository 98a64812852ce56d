/*
 * Writes a printed report's marks on its examination row: the site's count procedure runs first,
 * then only the extra fields that are set, the marker and the finished state, all committed
 * together at the end.
 */
#include "output/print/PrintedRow.h"

#include "core/database/ServerProcedures.h"
#include "core/database/Transaction.h"
#include "record/PatientTable.h"

namespace rezori {

void recordPrinted(const Connection& main, ServerProcedures& procedures, const PrintedMarks& marks)
{
    const PatientTable table(main);
    Transaction transaction(main);
    procedures.sp_PrintCountAutoInc(marks.id, marks.number);
    if (marks.exField0)
        table.storeExField(marks.id, 0, *marks.exField0);
    if (marks.exField1)
        table.storeExField(marks.id, 1, *marks.exField1);
    table.storeMarker(marks.id, marks.marker);
    table.markReportFinished(marks.id);
    transaction.commit();
}

}  // namespace rezori
