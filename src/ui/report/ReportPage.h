#pragma once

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

private:
    QTextEdit* measurement_ = nullptr;
    QTextEdit* findings_ = nullptr;
    QTextEdit* conclusion_ = nullptr;
    QPlainTextEdit* advice_ = nullptr;
    QPlainTextEdit* criticalValue_ = nullptr;
};

}  // namespace rezori
