#pragma once

#include <QString>

class QTextDocument;

namespace rezori {

// A rich report text between its column (rtf_suoJian, rtf_jieLun ...) and
// the document an editor shows. The stored value is kept: a document the
// user did not change is stored back as exactly that value and never
// rewritten. Changes are those QTextDocument::isModified() reports.
class StoredRichText {
public:
    // Loads the stored value (RTF or plain text) into the document.
    void load(const QString& value, QTextDocument& document);

    // The value to store: the loaded one while the document is unmodified,
    // the document's RTF once it was changed.
    QString valueToStore(const QTextDocument& document) const;

private:
    QString loaded_;
};

}  // namespace rezori
