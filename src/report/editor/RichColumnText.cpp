/*
 * Loads a rich editor's document from the rich or plain column, and decides what goes back to the
 * rich column on save. Loading and converting are left to the StoredRichText member. This class
 * only records whether the text came from the rich column.
 */
#include "report/editor/RichColumnText.h"

#include <QTextDocument>

namespace rezori {

void RichColumnText::load(const std::optional<QString>& rich, const QString& plain, QTextDocument& document)
{
    // An empty rich value counts as absent, so the plain column is used.
    fromRichColumn_ = rich && !rich->isEmpty();
    stored_.load(fromRichColumn_ ? *rich : plain, document);
    // Loading is not a change by the user. Without this reset, an untouched plain text would be
    // written back as RTF.
    document.setModified(false);
}

std::optional<QString> RichColumnText::richToStore(const QTextDocument& document) const
{
    if (!fromRichColumn_ && !document.isModified())
        return std::nullopt;
    // In every other case StoredRichText chooses the value to store for this document.
    return stored_.valueToStore(document);
}

}  // namespace rezori
