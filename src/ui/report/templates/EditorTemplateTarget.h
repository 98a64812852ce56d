#pragma once

#include "report/templates/TemplateWriting.h"

#include <QTextEdit>

namespace rezori {

// The report's findings (r_t) and conclusion (r_bgts) editors as the target
// of the template window; the main window passes them in and keeps them
// alive longer than the window.
class EditorTemplateTarget : public TemplateTarget {
public:
    EditorTemplateTarget(QTextEdit& findings, QTextEdit& conclusion) : findings_(findings), conclusion_(conclusion) { }

    QTextDocument& findingsDocument() override { return *findings_.document(); }
    QTextDocument& conclusionDocument() override { return *conclusion_.document(); }

private:
    QTextEdit& findings_;
    QTextEdit& conclusion_;
};

}  // namespace rezori
