#pragma once

class QTextDocument;

namespace rezori {

// The line-spacing rules of the toolbar's "行间距" entry: 0 single, 1 one and
// a half, 2 double, 3 at least one twip.
inline constexpr int kMaxLineSpacingRule = 3;

// The rule an entry stands for: above 2 it is 3, below 0 it is 0.
int lineSpacingRule(int entry);

// Applies the rule to every paragraph of the document as one undo step.
void applyLineSpacing(QTextDocument& document, int rule);

}  // namespace rezori
