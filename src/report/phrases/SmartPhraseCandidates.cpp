/*
 * Takes up to two characters before a caret as a search key, then splits phrase lines into those
 * that start with the key and those that contain it. Starters come first, and the result is capped
 * at kMaxSmartPhraseCandidates.
 */
#include "report/phrases/SmartPhraseCandidates.h"

#include <QTextCursor>

namespace rezori {

QTextCursor smartPhraseKeyAt(const QTextCursor& caret)
{
    QTextCursor key(caret);
    key.clearSelection();
    // The anchor stays at the caret and KeepAnchor extends the selection backwards. At the start
    // of a block the loop stops early, so a caret at a paragraph start gives an empty key.
    for (int i = 0; i < 2 && !key.atBlockStart(); ++i)
        key.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    return key;
}

QStringList smartPhraseCandidates(const QString& key, const QStringList& lines)
{
    QStringList starting;
    QStringList containing;
    if (key.trimmed().isEmpty())
        return starting;
    auto addOnce = [](QStringList& group, const QString& phrase) {
        if (!group.contains(phrase))
            group << phrase;
    };
    // Neither group grows past what can be shown, so a long list is read
    // only as far as needed.
    for (const QString& line : lines) {
        if (starting.size() == kMaxSmartPhraseCandidates)
            break;
        if (line.startsWith(key))
            addOnce(starting, line);
        else if (containing.size() < kMaxSmartPhraseCandidates && line.contains(key))
            addOnce(containing, line);
    }
    // Starters come first, then containing lines fill what is left. For example, 30 starters and
    // 50 containing lines give the 30 starters followed by 20 containing lines.
    return (starting + containing).mid(0, kMaxSmartPhraseCandidates);
}

}  // namespace rezori
