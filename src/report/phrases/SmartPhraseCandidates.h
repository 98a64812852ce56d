#pragma once

#include <QString>
#include <QStringList>

class QTextCursor;

namespace rezori {

// The most phrases the smart phrase list offers at a time.
inline constexpr int kMaxSmartPhraseCandidates = 50;

// The search key of the smart phrase list at a caret: a cursor selecting the
// two characters before the caret, fewer at the start of its paragraph. The
// caret's own selection plays no part.
QTextCursor smartPhraseKeyAt(const QTextCursor& caret);

// The phrases of the smart phrase list (its lines, in file order) offered for
// a key: those that start with the key, then those that contain it further
// on, each phrase once, at most kMaxSmartPhraseCandidates. A key that is
// empty or blank finds nothing.
QStringList smartPhraseCandidates(const QString& key, const QStringList& lines);

}  // namespace rezori
