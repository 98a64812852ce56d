#pragma once

class QTextCursor;

namespace rezori {

// Turns bullets on or off for the paragraphs the cursor's selection touches
// (the cursor's paragraph without a selection), as one undo step.
void setParagraphBullets(QTextCursor& cursor, bool on);

}  // namespace rezori
