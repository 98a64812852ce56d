#pragma once

#include "record/ReportContent.h"
#include "report/editor/EditorTargets.h"
#include "report/editor/RichColumnText.h"
#include "report/phrases/PhraseFiles.h"

#include <QPointer>
#include <QTextCursor>
#include <QWidget>

#include <optional>

class QComboBox;
class QMenu;
class QPlainTextEdit;
class QTextDocumentFragment;
class QTextEdit;

namespace rezori {

class ReportToolbar;
class SmartPhraseEditor;
class SmartPhrasePopup;
class TSystemParams;

// The report page: the formatting toolbar ToolBar_Re, the measurement text,
// the findings editor r_t and the conclusion editor r_bgts (rich text), each
// beside its vertical label, then the advice memo R_JY_memo and the
// critical-value memo Memo_Other1, all four with the context menu redpop.
// What the toolbar, the menu and the libraries insert or change goes to the
// editor EditorTargets names: a mouse-down in an editor moves the targets.
//
// Below the conclusion, the conclusion shortcuts Cbx_ZDJL_cache: an entry the
// user chooses is added as the conclusion's last line (the shown entry
// changing alone adds nothing). The entries are the list file "诊断结论.lst"
// of the program folder; the combo's menu adds the conclusion's selected
// lines to it and removes the shown entry.
//
// A key pressed with Alt alone in r_t or r_bgts that no shortcut took opens
// "调出词库": the smart phrases found with the two characters before the
// caret. The chosen phrase replaces those characters in one undo step; until
// a phrase is chosen neither the text nor the selection changes.
class ReportPage : public QWidget {
    Q_OBJECT

public:
    explicit ReportPage(QWidget* parent = nullptr);

    // The station's settings: the default font and the background colours
    // of "/config/Font" and "/config/Richedit" are applied, "DeleteEnter"
    // and the smart phrase list of the program folder take effect, and the
    // conclusion shortcuts are loaded from the program folder.
    void useSettings(TSystemParams& params, const QString& programDirectory);

    // Sets the three vertical labels; "\r" in a caption breaks the line.
    void setVerticalLabels(const QString& measurement, const QString& findings, const QString& conclusion);

    QTextEdit* findings() const { return findings_; }
    QTextEdit* conclusion() const { return conclusion_; }
    QPlainTextEdit* advice() const { return advice_; }
    QPlainTextEdit* criticalValue() const { return criticalValue_; }
    ReportToolbar* toolbar() const { return toolbar_; }

    // The rich editor an action of the page or a library acts on.
    QTextEdit* editorFor(EditorAction action) const;
    const EditorTargets& targets() const { return targets_; }

    // Replaces the target editor's selection with the text, or inserts it at
    // its caret, straight into the document.
    void insertText(const QString& text);
    // Inserts rich content (a table of "超声测量") at the target editor's
    // caret, replacing its selection, as one undo step. A read-only editor
    // (an examination only viewed) takes nothing: false then.
    bool insertFragment(const QTextDocumentFragment& fragment);
    // Adds the text as the new last line of the advice memo or the conclusion.
    void appendAdviceLine(const QString& text);
    void appendConclusionLine(const QString& text);
    // "编辑智能词库": the smart phrase editor, one window at a time.
    void openSmartPhraseEditor();

    // The report's texts as the save writes them: the rich findings and
    // conclusion as RTF (an unchanged text keeps its stored value) with their
    // plain forms, advice and critical value; plain texts have their lines
    // joined with CR LF. With "DeleteEnter" on, the trailing blank lines are
    // first removed from both rich editors.
    ReportTexts texts() const;
    // Shows an examination's texts; a rich text may be RTF or plain text.
    void showTexts(const ReportTexts& texts);
    void setEditable(bool editable);

signals:
    // A text was changed by the user.
    void changed();
    // "添加选中字符到特殊符号" on the menu target's selection.
    void addToSymbolsRequested(QTextEdit* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContextMenu();
    void applyAppearance();
    void addSelectionToSmartPhrases();
    // "调出词库" at the editor's caret, when the smart phrase list exists.
    void offerSmartPhrases(QTextEdit* editor);
    void replaceSmartPhraseKey(const QString& phrase);
    void saveDefaultFont();
    void chooseBackground();
    void stopChoiceMarks();
    void buildConclusionShortcuts();
    template <typename Change> void changeConclusionShortcuts(Change change);
    // "选择系统默认的输入法" and "关闭输入法": whether the report's editors take
    // input through the system's input method; a read-only editor takes none.
    void useInputMethod(bool on);
    void tell(const QString& title, const QString& message);

    ReportToolbar* toolbar_ = nullptr;
    QTextEdit* measurement_ = nullptr;
    QTextEdit* findings_ = nullptr;
    QTextEdit* conclusion_ = nullptr;
    QPlainTextEdit* advice_ = nullptr;
    QPlainTextEdit* criticalValue_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QComboBox* conclusionShortcuts_ = nullptr;
    std::optional<PhraseList> conclusionShortcutList_;
    bool inputMethodOn_ = true;
    EditorTargets targets_;
    RichColumnText findingsText_;
    RichColumnText conclusionText_;
    TSystemParams* params_ = nullptr;
    QString programDirectory_;
    QPointer<SmartPhraseEditor> smartPhraseEditor_;
    SmartPhrasePopup* smartPhrasePopup_ = nullptr;
    // The characters the phrase chosen from the popup replaces.
    struct SmartPhraseKey {
        QTextEdit* editor = nullptr;
        QTextCursor cursor;
        QString text;
    };
    SmartPhraseKey smartPhraseKey_;
};

}  // namespace rezori
