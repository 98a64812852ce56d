#pragma once

#include "record/ReportContent.h"

#include <QWidget>

class QPlainTextEdit;
class QTextEdit;

namespace rezori {

// The report page: the measurement text, the findings editor r_t and the
// conclusion editor r_bgts, each beside its vertical label, then the advice
// memo R_JY_memo and the critical-value memo Memo_Other1.
class ReportPage : public QWidget {
    Q_OBJECT

public:
    explicit ReportPage(QWidget* parent = nullptr);

    // Sets the three vertical labels; "\r" in a caption breaks the line.
    void setVerticalLabels(const QString& measurement, const QString& findings, const QString& conclusion);

    QTextEdit* findings() const { return findings_; }
    QTextEdit* conclusion() const { return conclusion_; }

    // The report's texts: plain findings and conclusion (lines joined with
    // CR LF), advice and critical value. The rich forms stay unset until the
    // editors write RTF, so stored rich texts are kept.
    ReportTexts texts() const;
    void showTexts(const ReportTexts& texts);
    void setEditable(bool editable);

signals:
    // A text was changed by the user.
    void changed();

private:
    QTextEdit* measurement_ = nullptr;
    QTextEdit* findings_ = nullptr;
    QTextEdit* conclusion_ = nullptr;
    QPlainTextEdit* advice_ = nullptr;
    QPlainTextEdit* criticalValue_ = nullptr;
};

}  // namespace rezori
