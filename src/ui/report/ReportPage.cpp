#include "ui/report/ReportPage.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "report/editor/EditorAppearance.h"
#include "report/editor/EditorText.h"
#include "report/editor/PlainTextColumns.h"
#include "report/editor/ReportEditorKeys.h"
#include "report/editor/TrailingBlankLines.h"
#include "report/phrases/PhraseFiles.h"
#include "ui/report/ReportToolbar.h"
#include "ui/report/SmartPhraseEditor.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

namespace rezori {

namespace {

QLabel* verticalLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(28);
    label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1F3F7F; }"));
    return label;
}

QString linesFromCaption(QString caption)
{
    return caption.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void setBackground(QWidget& editor, const QColor& colour)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, colour);
    editor.setPalette(palette);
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
    grid->addWidget(adviceLabel, 3, 0);
    grid->addWidget(advice_, 3, 1);
    grid->addWidget(criticalLabel, 4, 0);
    grid->addWidget(criticalValue_, 4, 1);

    for (QTextEdit* editor : {findings_, conclusion_, measurement_})
        connect(editor, &QTextEdit::textChanged, this, &ReportPage::changed);
    for (QPlainTextEdit* memo : {advice_, criticalValue_})
        connect(memo, &QPlainTextEdit::textChanged, this, &ReportPage::changed);
    for (QTextEdit* editor : {findings_, conclusion_}) {
        auto refresh = [this, editor] { toolbar_->refreshFrom(*editor); };
        connect(editor, &QTextEdit::cursorPositionChanged, this, refresh);
        connect(editor, &QTextEdit::selectionChanged, this, refresh);
    }
    for (QAbstractScrollArea* editor :
        std::initializer_list<QAbstractScrollArea*> {findings_, conclusion_, advice_, criticalValue_})
        editor->viewport()->installEventFilter(this);
    findings_->installEventFilter(this);
    conclusion_->installEventFilter(this);
    toolbar_->setTarget(findings_);
    buildContextMenu();
}

void ReportPage::buildContextMenu()
{
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("redpop"));
    auto add = [this](const char* caption, auto handler) {
        QAction* action = contextMenu_->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("停用词条选择功能", [this] { stopChoiceMarks(); });
    add("添加选中词条到智能词库", [this] { addSelectionToSmartPhrases(); });
    add("打开智能词库", [this] { openSmartPhraseEditor(); });
    contextMenu_->addSeparator();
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
        add(command.caption, [this, action, slot] { (editorFor(action)->*slot)(); });
    }
    add("删除", [this] { editorFor(EditorAction::DeleteSelection)->textCursor().removeSelectedText(); });
    contextMenu_->addSeparator();
    add("添加选中字符到特殊符号", [this] { emit addToSymbolsRequested(editorFor(EditorAction::AddToSymbols)); });
    add("将选中字符的字体设为默认", [this] { saveDefaultFont(); });
    add("设置编辑器底色", [this] { chooseBackground(); });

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
            if (watched == entry.editor->viewport()) {
                targets_.mouseDown(entry.id);
                toolbar_->setTarget(editorFor(EditorAction::Formatting));
            }
        }
    }
    // A key pressed with Alt (and not Ctrl) is a shortcut the window did not
    // take: it never types over, moves or undoes in the rich editors.
    if (event->type() == QEvent::KeyPress && (watched == findings_ || watched == conclusion_)) {
        const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent*>(event)->modifiers();
        if (modifiers & Qt::AltModifier && !(modifiers & Qt::ControlModifier))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

QTextEdit* ReportPage::editorFor(EditorAction action) const
{
    return targets_.editorFor(action) == ReportEditorId::Conclusion ? conclusion_ : findings_;
}

void ReportPage::insertText(const QString& text)
{
    QTextEdit* editor = editorFor(EditorAction::PhraseLibrary);
    QTextCursor cursor = editor->textCursor();
    insertEditorText(cursor, text);
    editor->setTextCursor(cursor);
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
    params_ = &params;
    programDirectory_ = programDirectory;
    applyAppearance();
}

void ReportPage::applyAppearance()
{
    const ReportFont font = readReportFont(*params_);
    const QFont defaultFont = charFormatOf(font).font();
    const EditorBackgrounds backgrounds = readEditorBackgrounds(*params_);
    for (QTextEdit* editor : {findings_, conclusion_}) {
        editor->document()->setDefaultFont(defaultFont);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, font.color);
        editor->setPalette(palette);
    }
    setBackground(*findings_, backgrounds.findings);
    setBackground(*conclusion_, backgrounds.conclusion);
}

ReportTexts ReportPage::texts() const
{
    if (params_ && readBool(*params_, keys::DeleteEnter)) {
        for (QTextEdit* editor : {findings_, conclusion_}) {
            const QSignalBlocker blocker(editor);
            removeTrailingBlankLines(*editor->document());
        }
    }
    ReportTexts texts;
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
    if (!texts.criticalValue.isEmpty())
        criticalValue_->setPlainText(plainTextForEditor(texts.criticalValue));
    else
        criticalValue_->clear();
    toolbar_->refreshFrom(*editorFor(EditorAction::Formatting));
}

void ReportPage::setEditable(bool editable)
{
    for (QTextEdit* editor : {measurement_, findings_, conclusion_})
        editor->setReadOnly(!editable);
    advice_->setReadOnly(!editable);
    criticalValue_->setReadOnly(!editable);
}

void ReportPage::setVerticalLabels(const QString& measurement, const QString& findings, const QString& conclusion)
{
    findChild<QLabel*>(QStringLiteral("Lbl_CeLiang"))->setText(linesFromCaption(measurement));
    findChild<QLabel*>(QStringLiteral("Lbl_SuoJian"))->setText(linesFromCaption(findings));
    findChild<QLabel*>(QStringLiteral("Lbl_JieLun"))->setText(linesFromCaption(conclusion));
}

void ReportPage::stopChoiceMarks()
{
    for (QTextEdit* editor : {findings_, conclusion_}) {
        clearChoiceMarks(*editor->document());
        editor->moveCursor(QTextCursor::Start);
    }
}

void ReportPage::addSelectionToSmartPhrases()
{
    if (programDirectory_.isEmpty())
        return;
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

void ReportPage::openSmartPhraseEditor()
{
    if (programDirectory_.isEmpty())
        return;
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
    QTextCharFormat format;
    format.setFont(editor->document()->defaultFont());
    format.setForeground(editor->palette().text());
    format.merge(editor->textCursor().charFormat());
    writeReportFont(*params_, reportFontOf(format));
    try {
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
