#pragma once

#include <QString>
#include <vector>

namespace rezori {

// A measurement item with the value typed or picked for it.
struct MeasuredValue {
    QString item;  // may carry its unit in braces: "左室舒张末径{mm}"
    QString value;
};

// The measurement text memo's new single line after "确定": the memo's
// previous text without its line breaks, trimmed, then one piece per item
// with a non-blank value, in order: "左室舒张末径{mm}" with 45 gives
// "左室舒张末径:45mm" (the text between the first "{" and the "}" after it
// follows the value), an item without braces gives "射血分数:60". Pieces are
// separated by five blanks, and so is the previous text from the first piece.
QString measurementLine(const QString& previousText, const std::vector<MeasuredValue>& values);

}  // namespace rezori
