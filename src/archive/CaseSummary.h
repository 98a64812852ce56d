#pragma once

#include <QSqlRecord>
#include <QString>

namespace rezori {

// The selected row as the text summary and the image view use it (the
// Windows program's `TPatient`): texts, empty where the column is.
struct TPatient {
    QString csid;
    QString name;
    QString sex;
    QString age;
    QString ageUnit;
    QString patientSource;
    QString bed;
    QString inpatientNumber;
    QString outpatientNumber;
    QString requestingDoctor;
    QString department;
    QString deviceModel;
    QString part;
    QString imagePath;

    static TPatient of(const QSqlRecord& row);
};

// The tab "检查所见": the patient's lines, the rule, the findings and the
// conclusion of a full `patient` row.
QString caseSummaryText(const QSqlRecord& row);

}  // namespace rezori
