/*
 * Builds the formatting toolbar and turns each control's signal into an edit of the editor set by
 * setTarget. Style controls merge a character format, the alignment and bullet buttons change
 * paragraphs, the line spacing entry reformats the whole document, and the offset buttons raise or
 * lower text by a count of twips. refreshFrom works the other way, copying the editor's format
 * into the controls. Setting a control emits the same signals a user's change does, so refreshFrom
 * raises refreshing_, and every formatting handler returns at once while it is set or while no
 * target is set.
 */
#include "ui/report/ReportToolbar.h"

#include "report/editor/LineSpacing.h"
#include "report/editor/ParagraphBullets.h"
#include "report/editor/VerticalOffset.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontComboBox>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

namespace rezori {

namespace {

constexpr int kInitialFontSize = 12;
constexpr int kLargestFontSize = 72;
constexpr int kLargestLineSpacingEntry = 99;

// Makes a named spin box with a tooltip. The range is set before the value because QSpinBox clamps
// a value to its current range, which by default ends at 99.
QSpinBox* spinBox(const char* objectName, const QString& hint, int minimum, int maximum, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setToolTip(hint);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// The swatch is 16 by 16, the toolbar's icon size, and stands for the current text colour on the
// colour button.
QIcon colourIcon(const QColor& colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    return QIcon(swatch);
}

}  // namespace

ReportToolbar::ReportToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolBar_Re"));
    setIconSize(QSize(16, 16));

    fontName_ = new QFontComboBox(this);
    fontName_->setObjectName(QStringLiteral("FontName"));
    fontName_->setToolTip(QStringLiteral("字体"));
    addWidget(fontName_);
    // Only the family is merged, so the size and style of the selected text stay as they are.
    connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        mergeFormat(format);
    });
    fontSize_ = spinBox("FontSize", QStringLiteral("字号"), 1, kLargestFontSize, kInitialFontSize, this);
    addWidget(fontSize_);
    connect(fontSize_, &QSpinBox::valueChanged, this, [this](int size) {
        QTextCharFormat format;
        format.setFontPointSize(size);
        mergeFormat(format);
    });
    colour_ = button("fontColor", QStringLiteral("颜色"));
    colour_->setIcon(colourIcon(Qt::black));
    connect(colour_, &QToolButton::clicked, this, &ReportToolbar::chooseColour);

    bold_ = button("BoldButton", QStringLiteral("粗体"), true);
    // toggled fires on clicks and also on setChecked from refreshFrom, so the refreshing_ check in
    // mergeFormat is what keeps a refresh from restyling the text.
    connect(bold_, &QToolButton::toggled, this, [this](bool down) {
        QTextCharFormat format;
        format.setFontWeight(down ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    italic_ = button("ItalicButton", QStringLiteral("斜体"), true);
    connect(italic_, &QToolButton::toggled, this, [this](bool down) {
        QTextCharFormat format;
        format.setFontItalic(down);
        mergeFormat(format);
    });
    underline_ = button("UnderlineButton", QStringLiteral("下划线"), true);
    connect(underline_, &QToolButton::toggled, this, [this](bool down) {
        QTextCharFormat format;
        format.setFontUnderline(down);
        mergeFormat(format);
    });
    addSeparator();

    // The group is exclusive: checking one alignment button unchecks the other two, which is how
    // refreshFrom shows a single alignment.
    auto* alignments = new QButtonGroup(this);
    alignments->setExclusive(true);
    const struct {
        const char* objectName;
        const char* hint;
        Qt::Alignment alignment;
        QToolButton* ReportToolbar::*button;
    } alignmentButtons[] = {
        {"LeftAlign", "左对齐", Qt::AlignLeft, &ReportToolbar::leftAlign_},
        {"CenterAlign", "居中", Qt::AlignHCenter, &ReportToolbar::centerAlign_},
        {"RightAlign", "右对齐", Qt::AlignRight, &ReportToolbar::rightAlign_},
    };
    for (const auto& entry : alignmentButtons) {
        QToolButton* alignButton = button(entry.objectName, QString::fromUtf8(entry.hint), true);
        // Stores the button in the member the table's pointer-to-member names, so refreshFrom can
        // reach leftAlign_, centerAlign_ and rightAlign_.
        this->*entry.button = alignButton;
        alignments->addButton(alignButton);
        const Qt::Alignment alignment = entry.alignment;
        // Connected to clicked rather than toggled: setChecked emits no clicked, so refreshFrom
        // checking a button never realigns a paragraph.
        connect(alignButton, &QToolButton::clicked, this, [this, alignment] { setAlignment(alignment); });
    }
    leftAlign_->setChecked(true);
    bullets_ = button("BulletsButton", QStringLiteral("条目"), true);
    connect(bullets_, &QToolButton::toggled, this, &ReportToolbar::setBullets);
    addSeparator();

    const struct {
        const char* objectName;
        const char* hint;
        void (QTextEdit::*slot)();
    } editButtons[] = {
        {"CutButton", "剪切", &QTextEdit::cut},
        {"CopyButton", "复制", &QTextEdit::copy},
        {"PasteButton", "粘贴", &QTextEdit::paste},
    };
    for (const auto& entry : editButtons) {
        const auto slot = entry.slot;
        // The QTextEdit slot is called through its member pointer on whichever editor is the
        // target at the moment of the click; with no target the click does nothing.
        connect(button(entry.objectName, QString::fromUtf8(entry.hint)), &QToolButton::clicked, this, [this, slot] {
            if (target_)
                (target_->*slot)();
        });
    }
    // Unlike cut, copy and paste, undo also needs the target editor to be visible.
    connect(button("UndoButton", QStringLiteral("撤销")), &QToolButton::clicked, this, [this] {
        if (target_ && target_->isVisible())
            target_->undo();
    });
    addSeparator();

    lineSpacing_ = spinBox("edt_reHJ", QStringLiteral("行间距"), 0, kLargestLineSpacingEntry, 0, this);
    addWidget(lineSpacing_);
    connect(lineSpacing_, &QSpinBox::valueChanged, this, &ReportToolbar::setLineSpacing);
    const struct {
        const char* objectName;
        const char* hint;
        int twips;
    } offsetButtons[] = {
        {"tb_re_UP", "上标", kSuperscriptTwips},
        {"tb_re_Down", "下标", kSubscriptTwips},
        {"tb_re_Normal", "正常", kNormalTwips},
    };
    // The twips count is captured by value, one fixed count per button.
    for (const auto& entry : offsetButtons) {
        const int twips = entry.twips;
        connect(button(entry.objectName, QString::fromUtf8(entry.hint)), &QToolButton::clicked, this,
            [this, twips] { setVerticalOffset(twips); });
    }
}

// Adds a tool button to the end of the toolbar, with the hint as both its text and its tooltip.
QToolButton* ReportToolbar::button(const char* objectName, const QString& hint, bool checkable)
{
    auto* toolButton = new QToolButton(this);
    toolButton->setObjectName(QString::fromLatin1(objectName));
    toolButton->setText(hint);
    toolButton->setToolTip(hint);
    toolButton->setCheckable(checkable);
    // NoFocus keeps the keyboard focus, and so the caret, in the editor being formatted when a
    // button is clicked.
    toolButton->setFocusPolicy(Qt::NoFocus);
    addWidget(toolButton);
    return toolButton;
}

// Every style handler ends here; the merge changes only the properties the format sets and keeps
// all others.
void ReportToolbar::mergeFormat(const QTextCharFormat& format)
{
    if (refreshing_ || !target_)
        return;
    target_->mergeCurrentCharFormat(format);
}

void ReportToolbar::setAlignment(Qt::Alignment alignment)
{
    if (refreshing_ || !target_)
        return;
    target_->setAlignment(alignment);
}

void ReportToolbar::setBullets(bool on)
{
    if (refreshing_ || !target_)
        return;
    // textCursor returns a copy, but the copy still edits the same document, so the bullet change
    // lands in the editor.
    QTextCursor cursor = target_->textCursor();
    setParagraphBullets(cursor, on);
}

void ReportToolbar::chooseColour()
{
    if (refreshing_ || !target_)
        return;
    // The dialog starts from the editor's current text colour and returns an invalid colour when
    // cancelled; the icon and the text then stay as they were.
    const QColor colour = QColorDialog::getColor(target_->textColor(), this, QStringLiteral("颜色"));
    if (!colour.isValid())
        return;
    colour_->setIcon(colourIcon(colour));
    QTextCharFormat format;
    format.setForeground(colour);
    mergeFormat(format);
}

void ReportToolbar::setLineSpacing(int entry)
{
    if (refreshing_ || !target_)
        return;
    // lineSpacingRule may turn the entry into another value; the spin box is then set to it with
    // its signals blocked, so setValue does not call setLineSpacing again.
    const int rule = lineSpacingRule(entry);
    if (rule != entry) {
        const QSignalBlocker blocker(lineSpacing_);
        lineSpacing_->setValue(rule);
    }
    // The spacing goes onto the whole document, not just the selection; afterwards the selection
    // is dropped and the caret stays at the cursor's position.
    applyLineSpacing(*target_->document(), rule);
    QTextCursor cursor = target_->textCursor();
    cursor.clearSelection();
    target_->setTextCursor(cursor);
}

void ReportToolbar::setVerticalOffset(int twips)
{
    if (refreshing_ || !target_)
        return;
    QTextCursor cursor = target_->textCursor();
    // With a selection the offset goes onto the selected text; otherwise a format built from the
    // current character format, the twips and the default font's point size is merged for what is
    // typed next.
    if (cursor.hasSelection()) {
        applyVerticalOffset(cursor, twips);
        return;
    }
    target_->mergeCurrentCharFormat(
        verticalOffsetFormat(target_->currentCharFormat(), twips, target_->document()->defaultFont().pointSizeF()));
}

void ReportToolbar::refreshFrom(const QTextEdit& editor)
{
    // refreshing_ stays set across every setChecked, setValue and setCurrentFont below, each of
    // which emits a signal wired to a formatting handler.
    refreshing_ = true;
    const QTextCharFormat format = editor.currentCharFormat();
    const QTextCursor cursor = editor.textCursor();
    // Only a weight at or above QFont::Bold checks the bold button; a demibold weight leaves it
    // up.
    bold_->setChecked(format.fontWeight() >= QFont::Bold);
    italic_->setChecked(format.fontItalic());
    underline_->setChecked(format.fontUnderline());
    bullets_->setChecked(cursor.currentList() != nullptr);
    // fontPointSize is 0 when the character format sets no size, so the default font's size is
    // used; a default font sized in pixels gives -1 and the spin box keeps its value. A size of
    // 10.5 shows as 11.
    const qreal size
        = format.fontPointSize() > 0 ? format.fontPointSize() : editor.document()->defaultFont().pointSizeF();
    if (size > 0)
        fontSize_->setValue(qRound(size));
    // No family in the format means the default font's family is shown.
    const QStringList families = format.fontFamilies().toStringList();
    fontName_->setCurrentFont(QFont(families.isEmpty() ? editor.document()->defaultFont().family() : families.first()));
    // A foreground with no brush draws in the palette's text colour, so the swatch shows that
    // colour.
    colour_->setIcon(colourIcon(
        format.foreground().style() == Qt::NoBrush ? editor.palette().text().color() : format.foreground().color()));
    // Right is tested first, then horizontal centre; any other alignment, justified included,
    // checks the left button.
    const Qt::Alignment alignment = cursor.blockFormat().alignment();
    QToolButton* pressed = alignment & Qt::AlignRight ? rightAlign_
        : alignment & Qt::AlignHCenter                ? centerAlign_
                                                      : leftAlign_;
    pressed->setChecked(true);
    refreshing_ = false;
}

}  // namespace rezori
