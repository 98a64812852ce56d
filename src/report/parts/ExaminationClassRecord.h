#pragma once

#include <QString>

namespace rezori {

class Connection;

// The examination class, method, route and item name chosen with the parts
// (the main window's boxes exam_dalei, exam_Method, exam_tujing,
// exam_ItemName).
struct ExaminationChoice {
    QString className;
    QString method;
    QString route;
    QString itemName;

    friend bool operator==(const ExaminationChoice&, const ExaminationChoice&) = default;
};

// The examination's class/method/route record in the main database: the
// first JcResult row of the examination number (JCDaLei, jcMethod, jcTuJing,
// ItemName and the parts in jcBuWei). Failures throw Error(Database).
class ExaminationClassRecord {
public:
    explicit ExaminationClassRecord(const Connection& main) : connection_(main) { }

    // Creates the record, or updates it when the examination has one.
    void store(const QString& number, const ExaminationChoice& choice, const QString& parts) const;
    // Empty values when the examination has no record.
    ExaminationChoice load(const QString& number) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
