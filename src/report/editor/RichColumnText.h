#pragma once

#include "report/rtf/StoredRichText.h"

#include <QString>
#include <optional>

class QTextDocument;

namespace rezori {

// A rich editor's text between the examination row and the editor. It is
// loaded from the rich column (rtf_suoJian, rtf_jieLun) when that holds a
// value, otherwise from the plain column that rows written without a rich
// form carry. What goes back to the rich column: the loaded value while the
// document is unchanged, nothing (the column is kept) for an unchanged text
// that came from the plain column, and the document's RTF once it changed.
class RichColumnText {
public:
    void load(const std::optional<QString>& rich, const QString& plain, QTextDocument& document);
    std::optional<QString> richToStore(const QTextDocument& document) const;

private:
    StoredRichText stored_;
    bool fromRichColumn_ = false;
};

}  // namespace rezori
