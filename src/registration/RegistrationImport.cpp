/*
 * Turns CSV text into registration values. The first record is the header, checked against the
 * DengJi columns of the program schema, and each later record is paired with it column by column.
 */
#include "registration/RegistrationImport.h"

#include "registration/CsvRecords.h"

#include "core/Error.h"
#include "core/database/schema/SchemaModel.h"

namespace rezori {

QList<RegistrationValues> parseRegistrationCsv(const QString& text)
{
    const QList<QStringList> records = csvRecords(text);
    QList<RegistrationValues> registrations;
    // Empty text gives no registrations, and no header check runs.
    if (records.isEmpty())
        return registrations;
    const QStringList header = records.first();
    for (const QString& name : header) {
        const schema::Column* column = schema::programSchema().column(QStringLiteral("DengJi"), name.trimmed());
        // Identity columns are refused in the same way as unknown ones.
        if (!column || column->type == schema::Type::Identity)
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("登记表没有列 %1").arg(name.trimmed()));
    }
    for (qsizetype line = 1; line < records.size(); ++line) {
        const QStringList& fields = records[line];
        if (fields.size() > header.size())
            throw Error(ErrorCode::MalformedFile, QStringLiteral("第 %1 行的字段比标题行多").arg(line + 1));
        RegistrationValues values;
        for (qsizetype i = 0; i < header.size(); ++i)
            values.append({header[i].trimmed(), i < fields.size() ? fields[i] : QString()});
        registrations << values;
    }
    return registrations;
}

}  // namespace rezori
