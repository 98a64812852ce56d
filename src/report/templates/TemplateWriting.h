#pragma once

#include <QString>

class QTextDocument;

namespace rezori {

// How a template's texts go into the report.
struct TemplateModes {
    bool append = false;  // "追加": after the report's text instead of replacing it
    bool conclusionOnly = false;  // "仅使用诊断结论": the findings stay untouched
};

// The report's findings and conclusion editors, as the template window
// writes into them. The main window hands them over; nothing else of it is
// reached.
class TemplateTarget {
public:
    virtual ~TemplateTarget() = default;

    virtual QTextDocument& findingsDocument() = 0;
    virtual QTextDocument& conclusionDocument() = 0;
};

// "写入报告&W": writes the template window's texts (plain, lines joined with
// CR LF) into the report. In append mode the report's text comes first and
// the template's after it, on a line of its own; an empty editor receives the
// template's text alone, except that with "仅使用诊断结论" the conclusion
// always gets a line break before the template's conclusion.
void writeTemplate(TemplateTarget& target, const QString& findings, const QString& conclusion, TemplateModes modes);

}  // namespace rezori
