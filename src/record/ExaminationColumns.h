#pragma once

#include "record/PatientFields.h"
#include "record/ReportContent.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QVariant>

namespace rezori {

// What a save writes besides the entry fields.
struct SaveContext {
    QString room;          // this station's room
    QString openedRoom;    // the room the row had when it was opened
    int stripImageCount = 0;
    ReportTexts texts;
    QString reportFormat;  // rep_format
    QString imageSubPath;
    QString recordingSubPath;
};

// The columns a save writes, in order; a column written twice keeps its last
// value. Texts left empty in fields that are "written when set" are absent,
// so the stored value stays.
using SaveColumns = QList<QPair<QString, QVariant>>;

SaveColumns saveColumns(const PatientFields& fields, const SaveContext& context);

// The entry fields as a stored row shows them.
PatientFields fieldsFromRow(const QSqlRecord& row);
// The report texts a stored row holds (plain texts, advice, critical value).
ReportTexts textsFromRow(const QSqlRecord& row);

// The source text the number kind at `index` stores in patientsource.
QString sourceOfNumberKind(int index);

// A fee as stored (numeric text of any scale) shown as currency text
// without needless zeros ("120.5"); an amount typed by the user as stored
// text with four decimals, or nullopt when it is not an amount.
QString feeText(const QVariant& stored);
std::optional<QString> feeValue(const QString& typed);

}  // namespace rezori
