/*
 * Shows one template's findings and conclusion as rich text in two editors and writes them to the
 * report target. takeTemplate loads the texts and prepares their choice marks, passing options_
 * for both. The event filter on both viewports turns the cursor into a hand over a mark. On a left
 * press it opens the option list after the press has been handled, and a chosen option replaces
 * the mark through chooseOption. writeToReport sends both texts with CRLF line ends, together with
 * the append and conclusion-only modes, and then hides the window. Hiding stores the width and
 * clears both editors.
 */
#include "ui/report/templates/TemplateWindow.h"

#include "core/config/SystemParams.h"
#include "report/rtf/RtfDocument.h"
#include "report/templates/TemplateKeys.h"
#include "ui/report/templates/ChoiceList.h"
#include "ui/report/templates/StoredSetting.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace rezori {

namespace {

// Paragraphs in toPlainText are separated by \n, and each one becomes \r\n. For example, "a\nb" is
// written as "a\r\nb".
QString crlfText(const QTextEdit* editor)
{
    return editor->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

TemplateWindow::TemplateWindow(TSystemParams& params, TemplateTarget& target, QWidget* parent)
    : QWidget(parent, Qt::Tool), params_(params), target_(target)
{
    setObjectName(QStringLiteral("TemplateWindow"));
    findings_ = new QTextEdit(this);
    findings_->setObjectName(QStringLiteral("edit_sj"));
    conclusion_ = new QTextEdit(this);
    conclusion_->setObjectName(QStringLiteral("edit_ts"));
    // The minimum width follows the RichWidth setting, capped at 620 pixels: a stored 800 gives
    // 620 and a stored 500 gives 500.
    const int editorWidth = readInteger(params_, keys::RichWidth);
    for (QTextEdit* editor : {findings_, conclusion_}) {
        editor->setMinimumWidth(std::min(editorWidth, 620));
        // The filters go on the viewports, because those receive the mouse events. Mouse tracking
        // delivers MouseMove without a pressed button, so the cursor shape can follow the marks.
        editor->viewport()->installEventFilter(this);
        editor->viewport()->setMouseTracking(true);
    }
    choices_ = new ChoiceList(this);
    connect(choices_, &ChoiceList::chosen, this, &TemplateWindow::applyChoice);

    append_ = new QCheckBox(QStringLiteral("追加"), this);
    append_->setObjectName(QStringLiteral("Check_ModAppend"));
    connect(
        append_, &QCheckBox::toggled, this, [this](bool on) { storeSetting(params_, keys::ModInsertAddToLast, on); });
    onTop_ = new QCheckBox(QStringLiteral("窗口置顶"), this);
    onTop_->setObjectName(QStringLiteral("Check_OnTop"));
    connect(onTop_, &QCheckBox::toggled, this, [this](bool on) {
        storeSetting(params_, keys::ModFormOnTop, on);
        applyOnTop(on);
    });
    auto* write = new QPushButton(QStringLiteral("写入报告&W"), this);
    write->setObjectName(QStringLiteral("btn_WriteReport"));
    connect(write, &QPushButton::clicked, this, &TemplateWindow::writeToReport);
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("btn_Back"));
    connect(back, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("超声表现:"), this));
    layout->addWidget(findings_, 3);
    layout->addWidget(new QLabel(QStringLiteral("超声提示:"), this));
    layout->addWidget(conclusion_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(append_);
    buttons->addWidget(onTop_);
    buttons->addStretch();
    buttons->addWidget(write);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    // At construction the window is not yet visible, so applyOnTop only sets the flag here.
    onTop_->setChecked(readBool(params_, keys::ModFormOnTop));
    applyOnTop(onTop_->isChecked());
    // The width comes from the value that hideEvent stores; the height always starts at 520.
    resize(readInteger(params_, keys::ModFormWidth), 520);
}

void TemplateWindow::takeTemplate(const TemplateTexts& texts)
{
    options_.clear();
    // The box is re-read from the setting on each template, because the tree panel's 追加 box writes
    // the same key.
    append_->setChecked(readBool(params_, keys::ModInsertAddToLast));
    for (auto [editor, text] : {std::pair {findings_, texts.findings}, std::pair {conclusion_, texts.conclusion}}) {
        editor->clear();
        editor->setLineWrapMode(QTextEdit::WidgetWidth);
        loadRichText(text, *editor->document());
        prepareChoiceMarks(*editor->document(), options_);
    }
    show();
    raise();
}

void TemplateWindow::writeToReport()
{
    // The append mode is read from the setting at write time. append_ writes that same key
    // whenever it is toggled.
    const TemplateModes modes {readBool(params_, keys::ModInsertAddToLast), conclusionOnly_};
    writeTemplate(target_, crlfText(findings_), crlfText(conclusion_), modes);
    // The texts must be taken before hide, because hideEvent clears both editors.
    hide();
    emit written();
}

bool TemplateWindow::eventFilter(QObject* watched, QEvent* event)
{
    QTextEdit* editor = editorOf(watched);
    // Objects other than the two viewports go straight to the base filter.
    if (!editor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool overMark = markAt(*editor->document(), editor->cursorForPosition(position).position()).has_value();
        editor->viewport()->setCursor(overMark ? Qt::PointingHandCursor : Qt::IBeamCursor);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            const QPoint position = press->position().toPoint();
            // The zero-delay timer lets the press finish, so the editor places its own cursor
            // before openChoices selects the mark. The event is not consumed.
            QTimer::singleShot(0, this, [this, editor, position] { openChoices(editor, position); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TemplateWindow::hideEvent(QHideEvent* event)
{
    // Every hide stores the width and empties both editors, whether it comes from 返回, from
    // writeToReport or from closing.
    storeSetting(params_, keys::ModFormWidth, width());
    findings_->clear();
    conclusion_->clear();
    QWidget::hideEvent(event);
}

void TemplateWindow::resizeEvent(QResizeEvent* event)
{
    // The title shows the current size, for example "w:640h:520".
    setWindowTitle(QStringLiteral("模板_写入报告   w:%1h:%2").arg(width()).arg(height()));
    QWidget::resizeEvent(event);
}

// Maps a viewport back to its editor, or returns null for any other object.
QTextEdit* TemplateWindow::editorOf(QObject* viewport) const
{
    for (QTextEdit* editor : {findings_, conclusion_})
        if (editor->viewport() == viewport)
            return editor;
    return nullptr;
}

void TemplateWindow::openChoices(QTextEdit* editor, const QPoint& position)
{
    QTextCursor cursor = editor->cursorForPosition(position);
    const std::optional<ChoiceMark> mark = markAt(*editor->document(), cursor.position());
    // A click outside any mark does nothing, and so does a mark whose text has no options.
    if (!mark)
        return;
    // The mark's current text is the key for looking up its options.
    const QString key = editor->document()->toPlainText().mid(mark->start, mark->length);
    const QStringList options = options_.optionsFor(key);
    if (options.isEmpty())
        return;
    // The mark's text is selected so that it stays highlighted while the list is open.
    cursor.setPosition(mark->start);
    cursor.setPosition(mark->start + mark->length, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // The editor and mark are remembered for applyChoice, because the chosen signal carries only
    // the option text.
    choiceEditor_ = editor;
    choiceMark_ = *mark;
    choices_->popup(options, editor->viewport()->mapToGlobal(editor->cursorRect(cursor).bottomLeft()));
}

void TemplateWindow::applyChoice(const QString& option)
{
    if (!choiceEditor_)
        return;
    // chooseOption returns the updated mark. Its new length places the cursor right after the
    // inserted option.
    choiceMark_ = chooseOption(*choiceEditor_->document(), choiceMark_, option);
    QTextCursor cursor = choiceEditor_->textCursor();
    cursor.setPosition(choiceMark_.start + choiceMark_.length);
    choiceEditor_->setTextCursor(cursor);
    // The mark is removed from the current format so that text typed after the choice does not
    // carry it.
    choiceEditor_->setCurrentCharFormat(withoutMark(cursor.charFormat()));
    // Resetting the editor makes a later chosen signal without a new popup do nothing.
    choiceEditor_ = nullptr;
}

void TemplateWindow::applyOnTop(bool onTop)
{
    // setWindowFlag hides a visible window, so its visibility is read first and the window is
    // shown again.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

}  // namespace rezori
