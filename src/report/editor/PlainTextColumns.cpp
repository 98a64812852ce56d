/*
 * Converts report text between the editor's line-feed form and the stored CR LF form. Text going
 * to a column is first normalised to the editor form, so breaks that are already CR LF are not
 * doubled.
 */
#include "report/editor/PlainTextColumns.h"

#include <QTextDocument>

namespace rezori {

QString plainTextForColumn(const QTextDocument& document)
{
    return plainTextForColumn(document.toPlainText());
}

QString plainTextForColumn(const QString& editorText)
{
    QString text = plainTextForEditor(editorText);
    // For example, "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString plainTextForEditor(const QString& columnText)
{
    QString text = columnText;
    // CR LF is replaced before lone CR. Reversing the order would turn each CR LF into two line
    // feeds, which adds a blank line.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace rezori
