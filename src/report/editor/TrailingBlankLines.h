#pragma once

class QTextDocument;

namespace rezori {

// "DeleteEnter": removes the trailing blank lines of a rich report text.
// Starting from the last line and moving up, every line that holds nothing
// but blanks and control characters is deleted, stopping at the first other
// line; the first line is never removed, nor a line inside a table or the
// one after it. The removal is one undo step. Returns whether anything was
// removed.
bool removeTrailingBlankLines(QTextDocument& document);

}  // namespace rezori
