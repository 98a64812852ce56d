/*
 * Builds a settings page from a settings::Page table and moves values between its widgets and the
 * SettingsGroupStore. The constructor creates one widget per control through makeControl and
 * records it in controls_ by object name. valueOf and display look widgets up there and cast them
 * by the control's kind, so a control's kind must match the widget made for it. fill runs on every
 * show, reads each group's values from the store, and display writes them with signals blocked.
 * store collects a group's values in control order and hands them to the store.
 */
#include "ui/settings/SettingsPageView.h"

#include "core/Error.h"
#include "ui/settings/HotKeyEdit.h"
#include "workflow/settings/SettingsGroupStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

namespace rezori {

using settings::Control;
using settings::ControlKind;
using settings::Group;

namespace {

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// A text field with "..." that picks a file, of the filter when there is
// one, into it.
QWidget* fileField(const QString& name, const QString& filter, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    // Zero margins stop the row from adding padding of its own around the field inside the form.
    row->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(box);
    field->setObjectName(name);
    auto* pick = new QPushButton(QStringLiteral("..."), box);
    // The button's name is derived from the field's name; for example, "E_Foo" gives "E_FooPick".
    pick->setObjectName(name + QStringLiteral("Pick"));
    pick->setFixedWidth(32);
    QObject::connect(pick, &QPushButton::clicked, field, [field, filter] {
        // The dialog opens at the field's current text. A cancelled dialog returns an empty
        // string, and then the field is left unchanged.
        const QString chosen = QFileDialog::getOpenFileName(field, QStringLiteral("选择文件"), field->text(), filter);
        if (!chosen.isEmpty())
            field->setText(chosen);
    });
    row->addWidget(field);
    row->addWidget(pick);
    return box;
}

}  // namespace

SettingsPageView::SettingsPageView(
    const settings::Page& page, settings::SettingsGroupStore& groupStore, ChoiceSource choices, QWidget* parent)
    : QWidget(parent), page_(page), store_(groupStore), choices_(std::move(choices))
{
    setObjectName(utf8(page.objectName));
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(utf8(page.caption), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    outer->addWidget(title);
    auto* scroll = new QScrollArea(this);
    // A resizable scroll area makes the body widget follow the scroll area's size.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    column_ = new QVBoxLayout(body);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    QGroupBox* box = nullptr;
    QFormLayout* form = nullptr;
    for (const Group& group : page.groups) {
        // Consecutive groups with the same caption share one box and form. A new box starts only
        // when a group's caption differs from the last box's title, so groups meant for one box
        // must be next to each other in the table.
        if (!box || box->title() != utf8(group.caption)) {
            box = new QGroupBox(utf8(group.caption), body);
            form = new QFormLayout(box);
            column_->addWidget(box);
        }
        for (const Control& control : group.controls) {
            const QString name = utf8(control.objectName);
            // A control name seen before is skipped. A control listed in two groups therefore gets
            // one widget, placed and, if that group has no button, connected by the first group
            // only.
            if (controls_.contains(name))
                continue;
            QWidget* widget = makeControl(control);
            // A check box carries its caption on itself, so it takes a full-width row without a
            // label.
            if (control.kind == ControlKind::CheckBox)
                form->addRow(widget);
            else
                form->addRow(utf8(control.caption), widget);
            // Controls of a group with a button store only through that button. All other controls
            // store on each change.
            if (!group.buttonCaption)
                connectChange(control, group);
        }
        if (group.buttonCaption) {
            auto* button = new QPushButton(utf8(group.buttonCaption), box);
            button->setObjectName(utf8(group.buttonName));
            // The lambda keeps a reference to the group inside page_, so the page table must
            // outlive this view.
            connect(button, &QPushButton::clicked, this, [this, &group] { store(group); });
            form->addRow(QString(), button);
        }
    }
    // The stretch always stays last, and addSection inserts before it.
    column_->addStretch();
}

void SettingsPageView::addSection(QWidget* widget)
{
    // count() - 1 is the stretch's index. Sections therefore land below the groups and above the
    // stretch, in the order they are added.
    column_->insertWidget(column_->count() - 1, widget);
}

QWidget* SettingsPageView::makeControl(const Control& control)
{
    const QString name = utf8(control.objectName);
    QWidget* widget = nullptr;
    QWidget* placed = nullptr;
    switch (control.kind) {
    case ControlKind::CheckBox:
        widget = new QCheckBox(utf8(control.caption), this);
        break;
    case ControlKind::PasswordField: {
        auto* field = new QLineEdit(this);
        field->setEchoMode(QLineEdit::Password);
        widget = field;
        break;
    }
    case ControlKind::MultiLineText:
        widget = new QPlainTextEdit(this);
        widget->setMaximumHeight(60);
        break;
    case ControlKind::HotKey:
        widget = new HotKeyEdit(this);
        break;
    case ControlKind::ChoiceIndex:
    case ControlKind::ChoiceText: {
        auto* choice = new QComboBox(this);
        choice->setEditable(control.kind == ControlKind::ChoiceText);
        widget = choice;
        break;
    }
    case ControlKind::FileField:
        placed = fileField(name, utf8(control.filter), this);
        // The row widget is what the form places, while the line edit inside it is what controls_
        // records and valueOf reads.
        widget = placed->findChild<QLineEdit*>(name);
        break;
    case ControlKind::TextField:
    case ControlKind::NumberField:
        widget = new QLineEdit(this);
        break;
    }
    widget->setObjectName(name);
    controls_.insert(name, widget);
    return placed ? placed : widget;
}

void SettingsPageView::connectChange(const Control& control, const Group& group)
{
    QWidget* widget = controls_.value(utf8(control.objectName));
    // Multi-line text matches none of these widget types, so it has no change connection. Without
    // a button, it is stored only when another control of its group triggers the store.
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        connect(check, &QCheckBox::clicked, this, [this, &group] { store(group); });
    else if (auto* choice = qobject_cast<QComboBox*>(widget))
        connect(choice, &QComboBox::textActivated, this, [this, &group] { store(group); });
    else if (auto* field = qobject_cast<QLineEdit*>(widget))
        connect(field, &QLineEdit::editingFinished, this, [this, &group] { store(group); });
}

QVariant SettingsPageView::valueOf(const Control& control) const
{
    QWidget* widget = controls_.value(utf8(control.objectName));
    switch (control.kind) {
    case ControlKind::CheckBox:
        return static_cast<QCheckBox*>(widget)->isChecked();
    case ControlKind::HotKey:
        return static_cast<HotKeyEdit*>(widget)->virtualKey();
    case ControlKind::ChoiceIndex:
        // ChoiceIndex yields the position, which is -1 with nothing chosen. ChoiceText yields the
        // shown text, which may be typed because that box is editable.
        return static_cast<QComboBox*>(widget)->currentIndex();
    case ControlKind::ChoiceText:
        return static_cast<QComboBox*>(widget)->currentText();
    case ControlKind::MultiLineText:
        return static_cast<QPlainTextEdit*>(widget)->toPlainText();
    default:
        // Text, number, password and file fields are all line edits, so their value is the text as
        // typed. Number fields are not converted here.
        return static_cast<QLineEdit*>(widget)->text();
    }
}

void SettingsPageView::display(const Control& control, const QVariant& value)
{
    QWidget* widget = controls_.value(utf8(control.objectName));
    // Blocking the widget's signals keeps this programmatic change from being handled as if the
    // user had made it.
    const QSignalBlocker blocker(widget);
    switch (control.kind) {
    case ControlKind::CheckBox:
        static_cast<QCheckBox*>(widget)->setChecked(value.toBool());
        break;
    case ControlKind::HotKey:
        static_cast<HotKeyEdit*>(widget)->setVirtualKey(value.toInt());
        break;
    case ControlKind::ChoiceIndex:
    case ControlKind::ChoiceText: {
        auto* choice = static_cast<QComboBox*>(widget);
        choice->clear();
        // Items come from the control's own '|'-separated list (for example, "A|B|C" gives three
        // items) or from choices_ when it has none. They are rebuilt on every fill, so station
        // lists stay current.
        choice->addItems(control.choices ? utf8(control.choices).split(QLatin1Char('|')) : choices_(control));
        if (control.kind == ControlKind::ChoiceIndex)
            choice->setCurrentIndex(value.toInt());
        else
            choice->setCurrentText(value.toString());
        break;
    }
    case ControlKind::MultiLineText:
        static_cast<QPlainTextEdit*>(widget)->setPlainText(value.toString());
        break;
    default:
        static_cast<QLineEdit*>(widget)->setText(value.toString());
    }
}

void SettingsPageView::fillGroup(const Group& group)
{
    const QVariantList values = store_.fill(group);
    // values[i] is read without a size check, so fill must return at least one value per control,
    // in the group's order.
    for (std::size_t i = 0; i < group.controls.size(); ++i)
        display(group.controls[i], values[qsizetype(i)]);
}

void SettingsPageView::fill()
{
    // An error in any group stops the fill. Groups before it show their new values; later groups
    // keep the old ones.
    try {
        for (const Group& group : page_.groups)
            fillGroup(group);
    } catch (const Error& error) {
        QMessageBox::warning(this, QStringLiteral("系统设置"), error.message());
    }
}

void SettingsPageView::store(const Group& group, settings::SettingsGroupStore::EmptyCheck check)
{
    QVariantList values;
    for (const Control& control : group.controls)
        values.append(valueOf(control));
    try {
        const settings::SettingsGroupStore::Outcome outcome = store_.store(group, values, check);
        if (!outcome.message.isEmpty())
            QMessageBox::information(this, QStringLiteral("系统设置"), outcome.message);
        // A change that was not stored, in a group without a button, is undone by rereading the
        // group, so the widgets show what is stored. Groups with a button keep the user's input so
        // it can be corrected.
        if (!outcome.stored && !group.buttonCaption)
            fillGroup(group);
    } catch (const Error& error) {
        QMessageBox::warning(this, QStringLiteral("系统设置"), error.message());
    }
}

void SettingsPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // fill runs before shown is emitted, so sections connected to shown reload after the stored
    // keys are displayed.
    fill();
    emit shown();
}

}  // namespace rezori
