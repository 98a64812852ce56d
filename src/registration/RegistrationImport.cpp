#include "registration/RegistrationImport.h"

#include "core/Error.h"
#include "core/database/schema/SchemaModel.h"

namespace rezori {

namespace {

// The records of CSV text, each a list of fields; blank lines are skipped.
QList<QStringList> csvRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool anything = false;
    auto endRecord = [&] {
        if (anything || !field.isEmpty() || !fields.isEmpty()) {
            fields << field;
            records << fields;
        }
        fields.clear();
        field.clear();
        anything = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            anything = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            anything = true;
        } else if (c == QLatin1Char('\n')) {
            endRecord();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (quoted)
        throw Error(ErrorCode::MalformedFile, QStringLiteral("引号没有结束"));
    endRecord();
    return records;
}

}  // namespace

QList<RegistrationValues> parseRegistrationCsv(const QString& text)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QList<QStringList> records = csvRecords(body);
    QList<RegistrationValues> registrations;
    if (records.isEmpty())
        return registrations;
    const QStringList header = records.first();
    for (const QString& name : header) {
        const schema::Column* column = schema::programSchema().column(QStringLiteral("DengJi"), name.trimmed());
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
