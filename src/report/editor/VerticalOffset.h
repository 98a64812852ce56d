#pragma once

#include <QtGlobal>

class QTextCharFormat;
class QTextCursor;

namespace rezori {

// The vertical character offsets of the toolbar's "上标", "下标" and "正常".
inline constexpr int kSuperscriptTwips = 60;
inline constexpr int kSubscriptTwips = -60;
inline constexpr int kNormalTwips = 0;

// The format raised (positive) or lowered by the offset in twips, relative to
// the format's own size, or to `defaultPointSize` when it sets none.
QTextCharFormat verticalOffsetFormat(const QTextCharFormat& format, int twips, qreal defaultPointSize);

// Raises or lowers the cursor's selection by the offset, each run by its own
// size, as one undo step.
void applyVerticalOffset(QTextCursor& selection, int twips);

}  // namespace rezori
