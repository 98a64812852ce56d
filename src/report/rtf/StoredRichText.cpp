/*
 * Keeps the value as loaded, so that an unmodified document is stored back exactly as it was read,
 * and only a changed document is written out again as RTF.
 */
#include "report/rtf/StoredRichText.h"

#include "report/rtf/RtfDocument.h"

#include <QTextDocument>

namespace rezori {

void StoredRichText::load(const QString& value, QTextDocument& document)
{
    loaded_ = value;
    loadRichText(value, document);
}

QString StoredRichText::valueToStore(const QTextDocument& document) const
{
    if (!document.isModified())
        return loaded_;
    return QString::fromLatin1(writeRtf(document));
}

}  // namespace rezori
