#pragma once

#include "report/templates/ChoiceMarks.h"
#include "report/templates/TemplateLibrary.h"
#include "report/templates/TemplateWriting.h"

#include <QWidget>

class QCheckBox;
class QTextEdit;

namespace rezori {

class ChoiceList;
class TSystemParams;

// The template window "发送模板": a template's findings (edit_sj) and
// conclusion (edit_ts) with their choice marks, which a click opens as a list
// of options; "写入报告&W" writes both into the report through the target,
// "返回" closes without writing. Hiding the window clears its editors.
class TemplateWindow : public QWidget {
    Q_OBJECT

public:
    TemplateWindow(TSystemParams& params, TemplateTarget& target, QWidget* parent = nullptr);

    // Takes a template in (stored texts, RTF or plain): the option list is
    // cleared, the choice marks prepared, and the window shown.
    void takeTemplate(const TemplateTexts& texts);
    // "写入报告&W".
    void writeToReport();

    // "仅使用诊断结论": not stored, off at every start.
    void setConclusionOnly(bool on) { conclusionOnly_ = on; }
    bool conclusionOnly() const { return conclusionOnly_; }

    const ChoiceOptions& options() const { return options_; }
    QTextEdit* findingsEditor() const { return findings_; }
    QTextEdit* conclusionEditor() const { return conclusion_; }
    ChoiceList* choiceList() const { return choices_; }

signals:
    // The texts went into the report; the main window brings its findings page to the front.
    void written();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextEdit* editorOf(QObject* viewport) const;
    void openChoices(QTextEdit* editor, const QPoint& position);
    void applyChoice(const QString& option);
    void applyOnTop(bool onTop);

    TSystemParams& params_;
    TemplateTarget& target_;
    ChoiceOptions options_;
    bool conclusionOnly_ = false;
    QTextEdit* findings_ = nullptr;
    QTextEdit* conclusion_ = nullptr;
    QCheckBox* append_ = nullptr;
    QCheckBox* onTop_ = nullptr;
    ChoiceList* choices_ = nullptr;
    QTextEdit* choiceEditor_ = nullptr;
    ChoiceMark choiceMark_;
};

}  // namespace rezori
