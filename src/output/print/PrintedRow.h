#pragma once

#include <QString>

#include <optional>

namespace rezori {

class Connection;
class ServerProcedures;

// What the print preview's boxes set on the examination row.
struct PrintedMarks {
    int id = 0;
    QString number;  // csid, for the site's print-count procedure
    QString marker;  // yinyangxing: the preview's positive/negative box
    std::optional<bool> exField0;  // ExFieldBit0, when its box is shown
    std::optional<bool> exField1;  // ExFieldBit1
};

// A printed report, on its row: the print count (sp_PrintCountAutoInc), the
// preview's yes/no fields and mark, and the status of a finished report
// (ReportState 1, the transfer and capture/write marks cleared), in one
// transaction. Throws Error(Database) and changes nothing when any fails,
// the count included.
void recordPrinted(const Connection& main, ServerProcedures& procedures, const PrintedMarks& marks);

}  // namespace rezori
