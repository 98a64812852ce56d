/*
 * Report editing page: a toolbar above three rich editors (measurement, findings, conclusion), a
 * combo of conclusion shortcuts, and plain memos for advice and critical value. The page filters
 * the editors' events. Mouse presses on a viewport tell targets_ which editor was used, and
 * editorFor uses that to route each command (phrase insertion, formatting, clipboard, menu
 * actions) to the findings or the conclusion editor. Alt keys open the smart phrase popup, and
 * input method queries are answered for editors that have the input method turned off. useSettings
 * must come before the appearance, font and background settings can work, and it also loads the
 * conclusion shortcuts.
 */
#include "ui/report/ReportPage.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/log/DailyLog.h"
#include "report/editor/EditorAppearance.h"
#include "report/editor/EditorText.h"
#include "report/editor/PlainTextColumns.h"
#include "report/editor/ReportEditorKeys.h"
#include "report/editor/TrailingBlankLines.h"
#include "report/phrases/PhraseFiles.h"
#include "report/phrases/SmartPhraseCandidates.h"
#include "ui/report/ReportToolbar.h"
#include "ui/report/SmartPhraseEditor.h"
#include "ui/report/SmartPhrasePopup.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace rezori {

namespace {

// A narrow, centred, bold label beside an editor. setVerticalLabels later finds it by this object
// name and gives it its caption.
QLabel* verticalLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(28);
    label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1F3F7F; }"));
    return label;
}

// Turns CR LF and lone CR into LF so a caption's breaks become label lines. For example,
// "a\r\nb\rc" becomes "a\nb\nc".
QString linesFromCaption(QString caption)
{
    return caption.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Only the Base role changes, which is the colour behind an editor's text.
void setBackground(QWidget& editor, const QColor& colour)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, colour);
    editor.setPalette(palette);
}

// Text editors tell an input method they take its input whatever their
// WA_InputMethodEnabled says. For an editor without the attribute the query
// is answered here: not enabled, and the editor's own answer to every other
// property asked with it.
void answerWithoutInputMethod(QWidget& editor, QInputMethodQueryEvent& query)
{
    // queries() carries a bit mask of Qt::InputMethodQuery flags. Each set bit is one property to
    // answer.
    const auto queries = static_cast<quint32>(query.queries().toInt());
    // Walks all 32 bits: after the top bit the shift wraps to 0 and ends the loop. A mask of
    // ImEnabled|ImCursorRectangle sets two values: false for the first, and the editor's own
    // rectangle for the second.
    for (quint32 bit = 1; bit != 0; bit <<= 1) {
        if (const auto property = static_cast<Qt::InputMethodQuery>(queries & bit))
            query.setValue(property, property == Qt::ImEnabled ? QVariant(false) : editor.inputMethodQuery(property));
    }
}

// Lets eventFilter tell Alt pressed alone, or together with another modifier key, from Alt plus a
// real key. Only the latter opens the smart phrase popup.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

}  // namespace

ReportPage::ReportPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    toolbar_ = new ReportToolbar(this);
    column->addWidget(toolbar_);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    column->addLayout(grid, 1);

    measurement_ = new QTextEdit(this);
    measurement_->setObjectName(QStringLiteral("re_CeLiangText"));
    findings_ = new QTextEdit(this);
    findings_->setObjectName(QStringLiteral("r_t"));
    conclusion_ = new QTextEdit(this);
    conclusion_->setObjectName(QStringLiteral("r_bgts"));

    grid->addWidget(verticalLabel("Lbl_CeLiang", this), 0, 0);
    grid->addWidget(measurement_, 0, 1);
    grid->addWidget(verticalLabel("Lbl_SuoJian", this), 1, 0);
    grid->addWidget(findings_, 1, 1);
    grid->addWidget(verticalLabel("Lbl_JieLun", this), 2, 0);
    grid->addWidget(conclusion_, 2, 1);
    // Stretch factors 1:4:2 share spare height so findings gets most of it. For example, 700 spare
    // pixels split as 100, 400 and 200.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 4);
    grid->setRowStretch(2, 2);

    auto* adviceLabel = new QLabel(QStringLiteral("建议"), this);
    advice_ = new QPlainTextEdit(this);
    advice_->setObjectName(QStringLiteral("R_JY_memo"));
    advice_->setMaximumHeight(60);
    auto* criticalLabel = new QLabel(QStringLiteral(" 危机值"), this);
    criticalValue_ = new QPlainTextEdit(this);
    criticalValue_->setObjectName(QStringLiteral("Memo_Other1"));
    criticalValue_->setMaximumHeight(44);
    buildConclusionShortcuts();
    grid->addWidget(conclusionShortcuts_, 3, 1);
    grid->addWidget(adviceLabel, 4, 0);
    grid->addWidget(advice_, 4, 1);
    grid->addWidget(criticalLabel, 5, 0);
    grid->addWidget(criticalValue_, 5, 1);

    // Every editor and memo except the shortcut combo reports edits through changed. showTexts
    // blocks these signals while it loads.
    for (QTextEdit* editor : {findings_, conclusion_, measurement_})
        connect(editor, &QTextEdit::textChanged, this, &ReportPage::changed);
    for (QPlainTextEdit* memo : {advice_, criticalValue_})
        connect(memo, &QPlainTextEdit::textChanged, this, &ReportPage::changed);
    // The toolbar follows caret and selection only in the two formatted editors.
    for (QTextEdit* editor : {findings_, conclusion_}) {
        auto refresh = [this, editor] { toolbar_->refreshFrom(*editor); };
        connect(editor, &QTextEdit::cursorPositionChanged, this, refresh);
        connect(editor, &QTextEdit::selectionChanged, this, refresh);
    }
    // Mouse presses arrive at the viewports, so eventFilter looks there for presses. Keys and
    // input method queries go to the editor widgets, which get the second filter.
    for (QAbstractScrollArea* editor :
        std::initializer_list<QAbstractScrollArea*> {findings_, conclusion_, advice_, criticalValue_})
        editor->viewport()->installEventFilter(this);
    for (QWidget* editor : std::initializer_list<QWidget*> {findings_, conclusion_, advice_, criticalValue_})
        editor->installEventFilter(this);
    // Findings is the formatting target until a press in another editor changes it.
    toolbar_->setTarget(findings_);
    buildContextMenu();
    smartPhrasePopup_ = new SmartPhrasePopup(this);
    connect(smartPhrasePopup_, &SmartPhrasePopup::chosen, this, &ReportPage::replaceSmartPhraseKey);
}

void ReportPage::buildContextMenu()
{
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("redpop"));
    // Each handler runs when its action fires, so editorFor picks the editor at that moment, not
    // when the menu was built.
    auto add = [this](const char* caption, auto handler) {
        QAction* action = contextMenu_->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("停用词条选择功能", [this] { stopChoiceMarks(); });
    add("添加选中词条到智能词库", [this] { addSelectionToSmartPhrases(); });
    add("打开智能词库", [this] { openSmartPhraseEditor(); });
    contextMenu_->addSeparator();
    // Pairs each edit command with the EditorAction that chooses its editor; undo goes by the
    // Clipboard route as well.
    const struct {
        const char* caption;
        EditorAction action;
        void (QTextEdit::*slot)();
    } editCommands[] = {
        {"复制", EditorAction::Clipboard, &QTextEdit::copy},
        {"粘贴", EditorAction::Clipboard, &QTextEdit::paste},
        {"剪切", EditorAction::Clipboard, &QTextEdit::cut},
        {"撤消", EditorAction::Clipboard, &QTextEdit::undo},
        {"全选", EditorAction::SelectAll, &QTextEdit::selectAll},
    };
    for (const auto& command : editCommands) {
        const EditorAction action = command.action;
        const auto slot = command.slot;
        // The member pointer is copied into the lambda, so each action calls its own QTextEdit
        // slot on the editor chosen at trigger time.
        add(command.caption, [this, action, slot] { (editorFor(action)->*slot)(); });
    }
    add("删除", [this] { editorFor(EditorAction::DeleteSelection)->textCursor().removeSelectedText(); });
    contextMenu_->addSeparator();
    add("添加选中字符到特殊符号", [this] { emit addToSymbolsRequested(editorFor(EditorAction::AddToSymbols)); });
    add("将选中字符的字体设为默认", [this] { saveDefaultFont(); });
    add("设置编辑器底色", [this] { chooseBackground(); });
    contextMenu_->addSeparator();
    add("选择系统默认的输入法", [this] { useInputMethod(true); });
    add("关闭输入法", [this] { useInputMethod(false); });

    // One menu serves four editors and pops up at the point mapped from the editor's viewport. Its
    // commands still act only on findings or conclusion, through editorFor.
    for (QAbstractScrollArea* editor :
        std::initializer_list<QAbstractScrollArea*> {findings_, conclusion_, advice_, criticalValue_}) {
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& at) { contextMenu_->popup(editor->viewport()->mapToGlobal(at)); });
    }
}

bool ReportPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const struct {
            QAbstractScrollArea* editor;
            ReportEditorId id;
        } editors[] = {
            {findings_, ReportEditorId::Findings},
            {conclusion_, ReportEditorId::Conclusion},
            {advice_, ReportEditorId::Advice},
            {criticalValue_, ReportEditorId::CriticalValue},
        };
        for (const auto& entry : editors) {
            // Only viewports are compared, so presses delivered to the editor widgets themselves
            // never change the target.
            if (watched == entry.editor->viewport()) {
                targets_.mouseDown(entry.id);
                // Runs after every press in any of the four editors. The Formatting route only
                // ever yields findings or conclusion, so the toolbar never targets a memo.
                toolbar_->setTarget(editorFor(EditorAction::Formatting));
            }
        }
    }
    // A key pressed with Alt (and not Ctrl) is a shortcut the window did not
    // take: it never types over, moves or undoes in the rich editors. With
    // Alt alone it asks for the smart phrases.
    if (event->type() == QEvent::KeyPress && (watched == findings_ || watched == conclusion_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off so that Alt with a keypad key counts as plain Alt.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers & Qt::AltModifier && !(modifiers & Qt::ControlModifier)) {
            if (modifiers == Qt::AltModifier && !isModifierKey(key->key()))
                offerSmartPhrases(static_cast<QTextEdit*>(watched));
            // Swallows every Alt combination without Ctrl, including Alt+Shift keys, which only
            // lose their effect. Alt together with Ctrl still reaches the editor.
            return true;
        }
    }
    if (event->type() == QEvent::InputMethodQuery
        && (watched == findings_ || watched == conclusion_ || watched == advice_ || watched == criticalValue_)) {
        auto* editor = static_cast<QWidget*>(watched);
        // Editors with the attribute set answer the query themselves.
        if (!editor->testAttribute(Qt::WA_InputMethodEnabled)) {
            answerWithoutInputMethod(*editor, *static_cast<QInputMethodQueryEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QTextEdit* ReportPage::editorFor(EditorAction action) const
{
    // There are only two results. Any answer other than Conclusion, Advice and CriticalValue
    // included, gives the findings editor.
    return targets_.editorFor(action) == ReportEditorId::Conclusion ? conclusion_ : findings_;
}

void ReportPage::insertText(const QString& text)
{
    // The cursor is copied, written through and set back, so the caret ends after the inserted
    // text in the editor that phrase insertion is routed to.
    QTextEdit* editor = editorFor(EditorAction::PhraseLibrary);
    QTextCursor cursor = editor->textCursor();
    insertEditorText(cursor, text);
    editor->setTextCursor(cursor);
}

bool ReportPage::insertFragment(const QTextDocumentFragment& fragment)
{
    QTextEdit* editor = editorFor(EditorAction::MeasurementTable);
    // A read-only editor refuses the fragment, and the caller gets false.
    if (editor->isReadOnly())
        return false;
    QTextCursor cursor = editor->textCursor();
    // One edit block makes the whole inserted fragment a single undo step.
    cursor.beginEditBlock();
    cursor.insertFragment(fragment);
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    return true;
}

void ReportPage::appendAdviceLine(const QString& text)
{
    appendEditorLine(*advice_->document(), text);
}

void ReportPage::appendConclusionLine(const QString& text)
{
    appendEditorLine(*conclusion_->document(), text);
}

void ReportPage::useSettings(TSystemParams& params, const QString& programDirectory)
{
    // params_ must stay valid: applyAppearance, texts, saveDefaultFont and chooseBackground all
    // read it.
    params_ = &params;
    programDirectory_ = programDirectory;
    applyAppearance();
    // Reset first, so an empty directory leaves no shortcut list and the combo's menu changes
    // return at once.
    conclusionShortcutList_.reset();
    if (!programDirectory_.isEmpty()) {
        conclusionShortcutList_.emplace(conclusionShortcutsPath(programDirectory_));
        // Loading goes through changeConclusionShortcuts so that a read error is shown and the
        // combo is filled all the same.
        changeConclusionShortcuts([this] { conclusionShortcutList_->load(); });
    }
}

void ReportPage::buildConclusionShortcuts()
{
    conclusionShortcuts_ = new QComboBox(this);
    conclusionShortcuts_->setObjectName(QStringLiteral("Cbx_ZDJL_cache"));
    conclusionShortcuts_->setPlaceholderText(QStringLiteral("常用结论"));
    conclusionShortcuts_->setToolTip(QStringLiteral("选择一条结论，增加为超声提示的最后一行"));
    // Only the user's choice adds a line: filling the list or changing the
    // shown entry from here never writes into the conclusion.
    connect(conclusionShortcuts_, &QComboBox::activated, this,
        [this](int index) { appendConclusionLine(conclusionShortcuts_->itemText(index)); });

    auto* menu = new QMenu(conclusionShortcuts_);
    connect(menu->addAction(QStringLiteral("添加超声提示中选中的文字")), &QAction::triggered, this, [this] {
        const QString selection = conclusion_->textCursor().selectedText();
        if (selection.trimmed().isEmpty()) {
            tell(QStringLiteral("常用结论"), QStringLiteral("请先在超声提示中选中要添加的文字"));
            return;
        }
        // The lambda runs before changeConclusionShortcuts returns, so referring to the local
        // selection is sound.
        changeConclusionShortcuts([this, &selection] { conclusionShortcutList_->addLines(selection); });
    });
    connect(menu->addAction(QStringLiteral("删除当前结论")), &QAction::triggered, this, [this] {
        // Removes the entry currently shown in the combo.
        changeConclusionShortcuts([this] { conclusionShortcutList_->remove(conclusionShortcuts_->currentText()); });
    });
    conclusionShortcuts_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(conclusionShortcuts_, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& at) { menu->popup(conclusionShortcuts_->mapToGlobal(at)); });
}

// Runs a change of the conclusion shortcuts (a failure is shown; the list
// file is never written after a failed read) and shows the list again, the
// shown entry kept while the list holds it.
template <typename Change> void ReportPage::changeConclusionShortcuts(Change change)
{
    if (!conclusionShortcutList_)
        return;
    try {
        change();
    } catch (const Error& e) {
        QMessageBox::warning(this, QStringLiteral("常用结论"), e.message());
    }
    // The entry is kept by text. When the change removed it, findText gives -1 and the combo shows
    // its placeholder.
    const QString shown = conclusionShortcuts_->currentText();
    conclusionShortcuts_->clear();
    conclusionShortcuts_->addItems(conclusionShortcutList_->entries());
    conclusionShortcuts_->setCurrentIndex(conclusionShortcuts_->findText(shown));
}

void ReportPage::applyAppearance()
{
    const ReportFont font = readReportFont(*params_);
    const EditorBackgrounds backgrounds = readEditorBackgrounds(*params_);
    // Only findings and conclusion take the stored font and colours; measurement and the memos
    // keep their own look.
    for (QTextEdit* editor : {findings_, conclusion_}) {
        applyDefaultFont(*editor->document(), font);
        QPalette palette = editor->palette();
        // The text colour goes into the palette next to the document's default font.
        palette.setColor(QPalette::Text, font.color);
        editor->setPalette(palette);
    }
    setBackground(*findings_, backgrounds.findings);
    setBackground(*conclusion_, backgrounds.conclusion);
}

ReportTexts ReportPage::texts() const
{
    // With DeleteEnter on, the trailing blank lines are removed from the editors themselves.
    // Signals are blocked so this reading does not emit changed.
    if (params_ && readBool(*params_, keys::DeleteEnter)) {
        for (QTextEdit* editor : {findings_, conclusion_}) {
            const QSignalBlocker blocker(editor);
            removeTrailingBlankLines(*editor->document());
        }
    }
    ReportTexts texts;
    // Findings and conclusion are returned twice: as plain text for a column and as rich text from
    // their EditorText helpers.
    texts.findings = plainTextForColumn(*findings_->document());
    texts.conclusion = plainTextForColumn(*conclusion_->document());
    texts.findingsRtf = findingsText_.richToStore(*findings_->document());
    texts.conclusionRtf = conclusionText_.richToStore(*conclusion_->document());
    texts.advice = plainTextForColumn(advice_->toPlainText());
    texts.criticalValue = plainTextForColumn(criticalValue_->toPlainText());
    return texts;
}

void ReportPage::showTexts(const ReportTexts& texts)
{
    const QSignalBlocker blockFindings(findings_);
    const QSignalBlocker blockConclusion(conclusion_);
    const QSignalBlocker blockAdvice(advice_);
    const QSignalBlocker blockCritical(criticalValue_);
    findingsText_.load(texts.findingsRtf, texts.findings, *findings_->document());
    conclusionText_.load(texts.conclusionRtf, texts.conclusion, *conclusion_->document());
    advice_->setPlainText(plainTextForEditor(texts.advice));
    // An empty critical value clears the memo instead of going through the conversion.
    if (!texts.criticalValue.isEmpty())
        criticalValue_->setPlainText(plainTextForEditor(texts.criticalValue));
    else
        criticalValue_->clear();
    // After loading, the toolbar shows the format at the target editor's caret.
    toolbar_->refreshFrom(*editorFor(EditorAction::Formatting));
}

void ReportPage::setEditable(bool editable)
{
    for (QTextEdit* editor : {measurement_, findings_, conclusion_})
        editor->setReadOnly(!editable);
    advice_->setReadOnly(!editable);
    criticalValue_->setReadOnly(!editable);
    conclusionShortcuts_->setEnabled(editable);
    // Making an editor writable gives it the input method again.
    useInputMethod(inputMethodOn_);
}

void ReportPage::useInputMethod(bool on)
{
    inputMethodOn_ = on;
    for (QTextEdit* editor : {findings_, conclusion_})
        editor->setAttribute(Qt::WA_InputMethodEnabled, on && !editor->isReadOnly());
    for (QPlainTextEdit* memo : {advice_, criticalValue_})
        memo->setAttribute(Qt::WA_InputMethodEnabled, on && !memo->isReadOnly());
}

void ReportPage::setVerticalLabels(const QString& measurement, const QString& findings, const QString& conclusion)
{
    // The labels are found by the object names given in the constructor.
    findChild<QLabel*>(QStringLiteral("Lbl_CeLiang"))->setText(linesFromCaption(measurement));
    findChild<QLabel*>(QStringLiteral("Lbl_SuoJian"))->setText(linesFromCaption(findings));
    findChild<QLabel*>(QStringLiteral("Lbl_JieLun"))->setText(linesFromCaption(conclusion));
}

void ReportPage::stopChoiceMarks()
{
    for (QTextEdit* editor : {findings_, conclusion_}) {
        // After the marks are cleared, the caret moves to the start of each editor.
        clearChoiceMarks(*editor->document());
        editor->moveCursor(QTextCursor::Start);
    }
}

void ReportPage::addSelectionToSmartPhrases()
{
    if (programDirectory_.isEmpty())
        return;
    // Takes the selection in the editor that smart phrase additions are routed to. NoFile ends
    // without any message.
    const QString selection = editorFor(EditorAction::AddToSmartPhrases)->textCursor().selectedText();
    ListFile file(smartPhraseFilePath(programDirectory_));
    try {
        switch (addToSmartPhrases(file, selection)) {
        case SmartPhraseAddition::EmptySelection:
            tell(QStringLiteral("智能词库"), QStringLiteral("selstring=空"));
            break;
        case SmartPhraseAddition::Added:
            tell(QStringLiteral("智能词库"), QStringLiteral("添加词条到智能词库成功"));
            break;
        case SmartPhraseAddition::NoFile:
            break;
        }
    } catch (const Error& e) {
        tell(QStringLiteral("智能词库"), e.message());
    }
}

void ReportPage::offerSmartPhrases(QTextEdit* editor)
{
    if (programDirectory_.isEmpty() || editor->isReadOnly())
        return;
    std::optional<QStringList> lines;
    try {
        // A read failure is only logged, and an empty result ends the offer with no popup.
        lines = ListFile(smartPhraseFilePath(programDirectory_)).read();
    } catch (const Error& e) {
        WriteLog(QStringLiteral("智能词库"), e.message());
        return;
    }
    if (!lines)
        return;
    // The key range at the caret is stored with its editor and text, so the later chosen signal
    // can be checked against it.
    const QTextCursor key = smartPhraseKeyAt(editor->textCursor());
    smartPhraseKey_ = {editor, key, key.selectedText()};
    const QPoint caret = editor->viewport()->mapToGlobal(editor->cursorRect().topLeft());
    smartPhrasePopup_->offer(smartPhraseCandidates(smartPhraseKey_.text, *lines), caret);
}

void ReportPage::replaceSmartPhraseKey(const QString& phrase)
{
    // The key is replaced only where it still stands in its editor.
    const SmartPhraseKey key = std::exchange(smartPhraseKey_, {});
    QTextCursor cursor = key.cursor;
    // The phrase is dropped if the editor is gone, the cursor belongs to another document, or the
    // range's text changed, for example when typing went on after the popup opened.
    if (!key.editor || cursor.document() != key.editor->document() || cursor.selectedText() != key.text)
        return;
    cursor.beginEditBlock();
    // The phrase replaces the selected key in one undo step.
    insertEditorText(cursor, phrase);
    cursor.endEditBlock();
    key.editor->setTextCursor(cursor);
}

void ReportPage::openSmartPhraseEditor()
{
    if (programDirectory_.isEmpty())
        return;
    // A new editor window is made only while none is held. It deletes itself when closed, and
    // later calls show and raise the one that is held.
    if (!smartPhraseEditor_) {
        smartPhraseEditor_ = new SmartPhraseEditor(smartPhraseFilePath(programDirectory_), this);
        smartPhraseEditor_->setAttribute(Qt::WA_DeleteOnClose);
    }
    smartPhraseEditor_->show();
    smartPhraseEditor_->raise();
}

void ReportPage::saveDefaultFont()
{
    if (!params_)
        return;
    QTextEdit* editor = editorFor(EditorAction::SaveDefaultFont);
    // The document's default font and the palette's text colour form the base, and the caret's
    // character format is merged over them, so the formatting at the caret wins.
    QTextCharFormat format;
    format.setFont(editor->document()->defaultFont());
    format.setForeground(editor->palette().text());
    format.merge(editor->textCursor().charFormat());
    writeReportFont(*params_, reportFontOf(format));
    try {
        // If saving fails, the message is shown and the appearance is not applied again.
        params_->Save();
    } catch (const Error& e) {
        tell(QStringLiteral("保存默认的字体格式"), e.message());
        return;
    }
    applyAppearance();
    tell(QStringLiteral("保存默认的字体格式"),
        QStringLiteral("    当前选中的字符已成功保存为默认的字体!重新启动程序生效"));
}

void ReportPage::chooseBackground()
{
    if (!params_)
        return;
    QTextEdit* editor = editorFor(EditorAction::BackgroundColour);
    const QColor colour
        = QColorDialog::getColor(editor->palette().base().color(), this, QStringLiteral("设置编辑器底色"));
    if (!colour.isValid())
        return;
    setBackground(*editor, colour);
    // Both backgrounds are written; the one left unchanged is read back from its editor's palette.
    writeEditorBackgrounds(*params_, {findings_->palette().base().color(), conclusion_->palette().base().color()});
    try {
        params_->Save();
    } catch (const Error& e) {
        tell(QStringLiteral("设置"), e.message());
        return;
    }
    applyAppearance();
    tell(QStringLiteral("设置"), QStringLiteral("    设置编辑器底色成功!"));
}

void ReportPage::tell(const QString& title, const QString& message)
{
    QMessageBox::information(this, title, message);
}

}  // namespace rezori
