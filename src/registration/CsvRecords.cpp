/*
 * Splits CSV text into records in one pass with a small state machine. Inside quotes every
 * character except a closing quote is taken literally. Outside quotes, commas end fields and
 * newlines end records.
 */
#include "registration/CsvRecords.h"

#include "core/Error.h"

namespace rezori {

QList<QStringList> csvRecords(const QString& input)
{
    QString text = input;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool anything = false;
    // Closes the current record. A line with no character, comma or quote adds nothing, which is
    // how blank lines are skipped; a line holding only "" still gives one empty field.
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
                // A doubled quote inside quotes is one literal quote, and the second one is
                // skipped.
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
    // The last record may have no trailing newline.
    endRecord();
    return records;
}

}  // namespace rezori
