#pragma once

#include <QString>

#include <optional>

namespace rezori {

class Connection;
class ServerProcedures;

// What the print preview's boxes set on the examination row.
struct PrintedMarks {
    int id = 0;
    QString number;  // csid
    QString marker;  // yinyangxing: the preview's positive/negative box
    std::optional<bool> exField0;  // ExFieldBit0, when its box is shown
    std::optional<bool> exField1;  // ExFieldBit1
};

// A printed report, on its row: the print count (sp_PrintCountAutoInc), the
// preview's yes/no fields and mark, and the status of a finished report
// (ReportState 1, the transfer and capture/write marks cleared), in one
// transaction. Throws Error(Database) and changes nothing when any fails.
void recordPrinted(const Connection& main, ServerProcedures& procedures, const PrintedMarks& marks);

// The status of a finished report on the row, without counting a print.
void markReportFinished(const Connection& main, int id);

// The preview's boxes write their values at once.
void storeMarker(const Connection& main, const QString& number, const QString& marker);
void storeExField(const Connection& main, const QString& number, int field, bool value);
std::optional<bool> readExField(const Connection& main, const QString& number, int field);

}  // namespace rezori
