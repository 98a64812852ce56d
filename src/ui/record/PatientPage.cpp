/*
 * Builds the patient entry form from the kFields table. Each entry links an object name, a widget
 * kind and a pointer to a PatientFields member. The constructor lays out two label and field pairs
 * per row. fields() and setFields() walk the same table, finding each widget by its object name,
 * so the table order, the layout and the record mapping always agree. While code fills widgets,
 * filling_ is set so their change signals are not passed on as user edits. Editability follows the
 * login rights, per-field locks that a double-click on a label toggles, and a read-only switch. An
 * event filter adds Enter navigation, digit-only typing, placeholder-name clearing and reporting
 * of a changed name.
 */
#include "ui/record/PatientPage.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "record/EnterOrder.h"
#include "record/GuardedFields.h"
#include "record/PatientFieldTable.h"
#include "record/NumberKind.h"
#include "record/PatientChoices.h"
#include "record/PlaceholderNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolTip>
#include <variant>

namespace rezori {

namespace {

// Number fields take digits only and select their whole text when clicked.
enum class Kind { Text, Number, Choice, EditableChoice, DateTime, Date, Check };

using TextValue = QString PatientFields::*;
using DateTimeValue = QDateTime PatientFields::*;
using DateValue = QDate PatientFields::*;
using FlagValue = bool PatientFields::*;

// The variant's alternative must match `kind`: text kinds hold a TextValue, DateTime a
// DateTimeValue, Date a DateValue and Check a FlagValue. readField and writeField reach it with
// std::get, which throws std::bad_variant_access on a mismatch.
struct FieldSpec {
    const char* label;  // null: the examination's field table names it
    const char* objectName;
    Kind kind;
    std::variant<TextValue, DateTimeValue, DateValue, FlagValue> value;
    const char* choices;  // "|"-separated design items
    const char* initial;
    // Left null for fields whose items never change after construction; loadChoices replaces only
    // entries that name a list.
    std::optional<QStringList> EntryChoiceLists::*list = nullptr;  // the list that replaces the design items
};

using P = PatientFields;
using L = EntryChoiceLists;

// The fields in reading order, two columns of label and field per row. Text
// fields take their label and maximum length from the examination's field
// table.
const FieldSpec kFields[] = {
    {nullptr, "patient_cs_id", Kind::Text, &P::number, "", "0"},
    {nullptr, "patient_cs_name", Kind::Text, &P::name, "", ""},
    {nullptr, "patient_cs_sex", Kind::Choice, &P::sex, "男|女", "女"},
    {nullptr, "patient_cs_age", Kind::Number, &P::age, "", ""},
    {nullptr, "patient_cs_ageunit", Kind::Choice, &P::ageUnit, "岁|月|天|小时", "岁"},
    {nullptr, "LblCbx_numclass", Kind::Choice, &P::numberKind, "门诊号|住院号|体检号|就诊卡", "门诊号"},
    {nullptr, "patient_cs_zhuyuanno", Kind::Text, &P::patientNumber, "", ""},
    {nullptr, "patient_cs_psource", Kind::EditableChoice, &P::source, "门诊|住院|体检|其它", "",
        &L::patientSources},
    {nullptr, "patient_cs_sjkeshi", Kind::EditableChoice, &P::department, "", "", &L::departments},
    {nullptr, "patient_cs_sqdoc", Kind::EditableChoice, &P::requestingDoctor, "", ""},
    {nullptr, "patient_cs_bedno", Kind::Text, &P::bed, "", ""},
    {nullptr, "Patient_CS_BingQu", Kind::Text, &P::ward, "", ""},
    {nullptr, "Patient_CS_CardNo", Kind::Text, &P::visitCard, "", ""},
    {nullptr, "patient_jianchadoc", Kind::EditableChoice, &P::examiningDoctor, "", "", &L::users},
    {nullptr, "patient_baogaodoc", Kind::EditableChoice, &P::reportingDoctor, "", "", &L::users},
    {nullptr, "patient_shenhedoc", Kind::EditableChoice, &P::reviewingDoctor, "", "", &L::users},
    {nullptr, "patient_huizhendoc", Kind::EditableChoice, &P::consultingDoctor, "", "", &L::users},
    {nullptr, "patient_linchunzhenduan", Kind::EditableChoice, &P::clinicalDiagnosis, "", "",
        &L::clinicalDiagnoses},
    {nullptr, "patient_fuzhuzhenduan", Kind::EditableChoice, &P::auxiliaryDiagnosis, "", "",
        &L::auxiliaryDiagnoses},
    {nullptr, "patient_zhenduanshebei", Kind::EditableChoice, &P::device, "", "", &L::deviceModels},
    {nullptr, "patient_yangxingbiaoji", Kind::Choice, &P::marker, "阴性|阳性", "阴性"},
    {"检查日期: ", "patient_cs_jianchadate", Kind::DateTime, &P::examinationDate, "", ""},
    {nullptr, "patient_partnum", Kind::Text, &P::partCount, "", ""},
    {nullptr, "patient_jianchapart", Kind::Text, &P::parts, "", ""},
    {nullptr, "patient_money", Kind::Text, &P::fee, "", "0"},
    {nullptr, "patient_hunfou", Kind::Choice, &P::maritalState, "|已婚|未婚", ""},
    {nullptr, "patient_yunci", Kind::Number, &P::pregnancies, "", ""},
    {nullptr, "patient_canci", Kind::Number, &P::births, "", ""},
    {nullptr, "patient_yunqiz", Kind::Number, &P::gestationWeeks, "", ""},
    {nullptr, "patient_yunqit", Kind::Number, &P::gestationDays, "", ""},
    {"末次月经:", "patient_yuejingmoqi", Kind::Date, &P::lastMenstrualPeriod, "", ""},
    {nullptr, "patient_telnum", Kind::Text, &P::telephone, "", ""},
    {nullptr, "patient_dizhi", Kind::Text, &P::address, "", ""},
    {nullptr, "patient_shebaohao", Kind::Text, &P::socialInsurance, "", ""},
    {nullptr, "patient_idcard", Kind::Text, &P::idCard, "", ""},
    {nullptr, "Edt_patientID", Kind::Text, &P::patientId, "", ""},
    {nullptr, "Edt_HisPid", Kind::Text, &P::hisNumber, "", ""},
    {nullptr, "Edt_HisItemID", Kind::Text, &P::hisItem, "", ""},
    {nullptr, "Patient_CS_TanTouXH", Kind::EditableChoice, &P::probeModel, "", "", &L::probeModels},
    {nullptr, "Exam_TanTouPinLV", Kind::EditableChoice, &P::probeFrequency, "", "", &L::probeFrequencies},
    {nullptr, "Exam_ImageQuality", Kind::EditableChoice, &P::imageQuality, "", "", &L::imageQualities},
    {nullptr, "Patient_CS_TiXing", Kind::Choice, &P::bodyShape, "|较胖|中等|较瘦", ""},
    {nullptr, "edt_ZhunShengZhengNo", Kind::Text, &P::birthPermit, "", ""},
    {"随访", "BSuiFang", Kind::Check, &P::followUp, "", ""},
    {"重复检查", "Chk_RepeatExam", Kind::Check, &P::repeatExamination, "", ""},
};

// Example: entry index 5 goes to row 5/2 = 2, with its label in grid column (5%2)*2 = 2 and its
// field in column 3.
constexpr int kFieldColumns = 2;

// These must equal the objectName strings in kFields, since every lookup and comparison goes by
// name.
constexpr char kName[] = "patient_cs_name";
constexpr char kNumberKind[] = "LblCbx_numclass";
constexpr char kPatientNumber[] = "patient_cs_zhuyuanno";
constexpr char kDepartment[] = "patient_cs_sjkeshi";
constexpr char kRequestingDoctor[] = "patient_cs_sqdoc";
constexpr char kReportingDoctor[] = "patient_baogaodoc";
constexpr char kMarker[] = "patient_yangxingbiaoji";
constexpr char kHisNumber[] = "Edt_HisPid";

// A date field shows no date at its minimum.
const QDateTime kNoDate(QDate(1900, 1, 1), QTime(0, 0));

// A drop-down that cannot be typed into keeps a value it does not offer
// here, so that showing and saving an examination never changes it.
constexpr char kUnlistedValue[] = "unlistedValue";

QString choiceText(const QComboBox* box)
{
    // Editable boxes report their typed text. A non-editable box at index -1 reports the value
    // setChoiceText kept for it.
    if (box->isEditable() || box->currentIndex() >= 0)
        return box->currentText();
    return box->property(kUnlistedValue).toString();
}

void setChoiceText(QComboBox* box, const QString& text)
{
    // Example: a text missing from a non-editable box's items gives index -1 and is kept in the
    // property. A listed text clears the property. The empty first item of "|已婚|未婚" lets an empty
    // value be found at index 0.
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setProperty(kUnlistedValue, index < 0 ? text : QString());
}

void replaceItems(QComboBox* box, const QStringList& items)
{
    // The current value outlives the new items. If the new list lacks it, it survives as edit text
    // or as the unlisted value.
    const QString text = choiceText(box);
    box->clear();
    box->addItems(items);
    setChoiceText(box, text);
}

const PatientField* tableEntry(const FieldSpec& spec)
{
    // Only text-valued entries consult the examination's field table; dates and check boxes use
    // their own label.
    const TextValue* text = std::get_if<TextValue>(&spec.value);
    return text ? patientField(*text) : nullptr;
}

QString labelOf(const FieldSpec& spec)
{
    const PatientField* entry = tableEntry(spec);
    return QString::fromUtf8(entry ? entry->label : spec.label);
}

void limitLength(const FieldSpec& spec, QWidget* widget)
{
    const PatientField* entry = tableEntry(spec);
    // A length of 0 or less means no limit. Non-editable boxes have no line edit and are left
    // alone.
    if (!entry || entry->maxLength <= 0)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setMaxLength(entry->maxLength);
    else if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
        box->lineEdit()->setMaxLength(entry->maxLength);
}

bool isNumber(const FieldSpec& spec)
{
    return spec.kind == Kind::Number;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const FieldSpec* specOf(const QObject* field)
{
    // A linear search by object name. Widgets not in the table give null, and the event filter
    // then ignores them.
    for (const FieldSpec& spec : kFields) {
        if (field->objectName() == QLatin1String(spec.objectName))
            return &spec;
    }
    return nullptr;
}

QWidget* createField(const FieldSpec& spec, QWidget* parent)
{
    const QString initial = QString::fromUtf8(spec.initial);
    switch (spec.kind) {
    case Kind::Text:
        return new QLineEdit(initial, parent);
    case Kind::Number: {
        auto* edit = new QLineEdit(initial, parent);
        // The pattern also accepts empty text, so a number field can be cleared.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    }
    case Kind::Choice:
    case Kind::EditableChoice: {
        auto* box = new QComboBox(parent);
        box->setEditable(spec.kind == Kind::EditableChoice);
        const QString choices = QString::fromUtf8(spec.choices);
        if (!choices.isEmpty())
            box->addItems(choices.split(QLatin1Char('|')));
        setChoiceText(box, initial);
        return box;
    }
    case Kind::DateTime: {
        // Starts at the current time, while the date field below starts blank.
        auto* edit = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        edit->setMinimumDateTime(kNoDate);
        // The minimum, kNoDate, is displayed as this blank text.
        edit->setSpecialValueText(QStringLiteral(" "));
        return edit;
    }
    case Kind::Date: {
        auto* edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        edit->setMinimumDateTime(kNoDate);
        edit->setSpecialValueText(QStringLiteral(" "));
        edit->setDate(kNoDate.date());
        return edit;
    }
    case Kind::Check:
        return new QCheckBox(labelOf(spec), parent);
    }
    return nullptr;
}

void readField(const FieldSpec& spec, const QWidget* widget, PatientFields& fields)
{
    switch (spec.kind) {
    case Kind::Text:
    case Kind::Number:
        // The static casts rely on createField having built this kind of widget for the entry.
        fields.*std::get<TextValue>(spec.value) = static_cast<const QLineEdit*>(widget)->text();
        break;
    case Kind::Choice:
    case Kind::EditableChoice:
        fields.*std::get<TextValue>(spec.value) = choiceText(static_cast<const QComboBox*>(widget));
        break;
    case Kind::DateTime: {
        const QDateTime value = static_cast<const QDateTimeEdit*>(widget)->dateTime();
        // The blank minimum reads back as a null date, and writeField turns a null date into the
        // minimum, so blank survives a round trip.
        fields.*std::get<DateTimeValue>(spec.value) = value == kNoDate ? QDateTime() : value;
        break;
    }
    case Kind::Date: {
        const QDate value = static_cast<const QDateEdit*>(widget)->date();
        fields.*std::get<DateValue>(spec.value) = value == kNoDate.date() ? QDate() : value;
        break;
    }
    case Kind::Check:
        fields.*std::get<FlagValue>(spec.value) = static_cast<const QCheckBox*>(widget)->isChecked();
        break;
    }
}

void writeField(const FieldSpec& spec, QWidget* widget, const PatientFields& fields)
{
    switch (spec.kind) {
    case Kind::Text:
    case Kind::Number:
        static_cast<QLineEdit*>(widget)->setText(fields.*std::get<TextValue>(spec.value));
        break;
    case Kind::Choice:
    case Kind::EditableChoice:
        setChoiceText(static_cast<QComboBox*>(widget), fields.*std::get<TextValue>(spec.value));
        break;
    case Kind::DateTime: {
        const QDateTime value = fields.*std::get<DateTimeValue>(spec.value);
        static_cast<QDateTimeEdit*>(widget)->setDateTime(value.isValid() ? value : kNoDate);
        break;
    }
    case Kind::Date: {
        const QDate value = fields.*std::get<DateValue>(spec.value);
        static_cast<QDateEdit*>(widget)->setDate(value.isValid() ? value : kNoDate.date());
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(widget)->setChecked(fields.*std::get<FlagValue>(spec.value));
        break;
    }
}

void setEditable(const FieldSpec& spec, QWidget* widget, bool editable)
{
    // Line and date edits become read-only, so they can still take focus. Boxes and check boxes
    // are disabled, so enterPressed's enabled test skips them.
    switch (spec.kind) {
    case Kind::Text:
    case Kind::Number:
        static_cast<QLineEdit*>(widget)->setReadOnly(!editable);
        break;
    case Kind::DateTime:
    case Kind::Date:
        // QDateEdit derives from QDateTimeEdit, so this cast serves both date kinds.
        static_cast<QDateTimeEdit*>(widget)->setReadOnly(!editable);
        break;
    case Kind::Choice:
    case Kind::EditableChoice:
    case Kind::Check:
        widget->setEnabled(editable);
        break;
    }
}

// setChoiceText and setText also fire these signals, which is why fieldChanged checks filling_.
template <typename Slot> void onValueChange(const FieldSpec& spec, QWidget* widget, QObject* context, Slot slot)
{
    switch (spec.kind) {
    case Kind::Text:
    case Kind::Number:
        QObject::connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, context, slot);
        break;
    case Kind::Choice:
    case Kind::EditableChoice:
        QObject::connect(static_cast<QComboBox*>(widget), &QComboBox::currentTextChanged, context, slot);
        break;
    case Kind::DateTime:
    case Kind::Date:
        QObject::connect(static_cast<QDateTimeEdit*>(widget), &QDateTimeEdit::dateTimeChanged, context, slot);
        break;
    case Kind::Check:
        QObject::connect(static_cast<QCheckBox*>(widget), &QCheckBox::toggled, context, slot);
        break;
    }
}

}  // namespace

// Every field gets this page as its event filter. Only the labels of guarded fields are filtered
// too, for the lock double-click. Check boxes carry their own text and leave their label column
// empty.
PatientPage::PatientPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PatientPage"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int index = 0;
    for (const FieldSpec& spec : kFields) {
        const int row = index / kFieldColumns;
        const int column = (index % kFieldColumns) * 2;
        QWidget* field = createField(spec, this);
        field->setObjectName(QString::fromUtf8(spec.objectName));
        limitLength(spec, field);
        field->installEventFilter(this);
        onValueChange(spec, field, this, [this, field] { fieldChanged(field); });
        if (spec.kind == Kind::Check) {
            grid->addWidget(field, row, column + 1);
        } else {
            auto* label = new QLabel(labelOf(spec), this);
            label->setBuddy(field);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (guardOf(field->objectName()))
                label->installEventFilter(this);
            grid->addWidget(label, row, column);
            grid->addWidget(field, row, column + 1);
        }
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Example: the table's 45 entries fill rows 0 to 22, so the stretch goes to row 45/2+1 = 23,
    // below the last row.
    grid->setRowStretch(index / kFieldColumns + 1, 1);

    // textActivated fires only on a user's choice, so filling the department programmatically
    // never reloads doctors through this path.
    connect(field<QComboBox>(kDepartment), &QComboBox::textActivated, this, &PatientPage::departmentChosen);
    // Fills the number-kind items for the default rights before any login applies its own.
    applyRights(rights_);
}

template <typename T> T* PatientPage::field(const char* objectName) const
{
    // Direct children only. Gives null when no child has this name or the child is of another
    // type.
    return findChild<T*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}

// The values the page carries for the record without showing them.
void PatientPage::carry(const PatientFields& from, PatientFields& to)
{
    // Values the record holds that no widget shows are passed through here, so a show-then-read
    // does not lose them.
    to.requestId = from.requestId;
    to.examClass = from.examClass;
    to.examMethod = from.examMethod;
    to.examRoute = from.examRoute;
    to.examItemName = from.examItemName;
}

PatientFields PatientPage::fields() const
{
    PatientFields result;
    for (const FieldSpec& spec : kFields)
        readField(spec, field<QWidget>(spec.objectName), result);
    // The index is derived from the chosen text and is not stored in any widget.
    result.numberKindIndex = numberKindIndex(result.numberKind);
    carry(carried_, result);
    return result;
}

void PatientPage::setFields(const PatientFields& fields)
{
    // Doctors are reloaded before the fields are written, so the requesting doctor finds its item.
    // filling_ keeps the writes from counting as edits.
    const QScopedValueRollback filling(filling_, true);
    if (fields.department != doctorsDepartment_)
        reloadDoctors(fields.department);
    for (const FieldSpec& spec : kFields)
        writeField(spec, field<QWidget>(spec.objectName), fields);
    carry(fields, carried_);
    // Loading a name resets the value used on focus-out, so a loaded name is not reported as
    // typed.
    nameOnEntry_ = fields.name;
    updateEditability();
}

void PatientPage::loadChoices(const PatientChoices* choices, const EntryListSources& sources)
{
    const EntryChoiceLists lists = loadEntryChoiceLists(choices, sources);
    const QScopedValueRollback filling(filling_, true);
    choices_ = choices;
    for (const FieldSpec& spec : kFields) {
        // Lists that are absent leave the design items in place.
        if (spec.list && lists.*spec.list)
            replaceItems(field<QComboBox>(spec.objectName), *(lists.*spec.list));
    }
    defaults_ = lists.defaults;
    // The doctors follow the department currently shown.
    reloadDoctors(choiceText(field<QComboBox>(kDepartment)));
}

void PatientPage::applyRights(const TLoginQX& rights)
{
    rights_ = rights;
    // Every lock goes back to its starting state, so unlocking by double-click lasts only until
    // the rights change.
    unlocked_.clear();
    for (const GuardedField& guarded : guardedFields()) {
        if (!guarded.startsLocked)
            unlocked_.insert(QString::fromLatin1(guarded.field));
    }
    {
        const QScopedValueRollback filling(filling_, true);
        // The offered number kinds depend on the rights. A kind no longer offered survives as the
        // unlisted value.
        replaceItems(field<QComboBox>(kNumberKind), numberKindsFor(rights));
    }
    updateEditability();
}

void PatientPage::setEntryReadOnly(bool readOnly)
{
    entryReadOnly_ = readOnly;
    updateEditability();
}

void PatientPage::fieldChanged(QWidget* changedField)
{
    // Changes made by code while filling are neither counted nor signalled.
    if (filling_)
        return;
    const QString name = changedField->objectName();
    if (name == QLatin1String(kNumberKind))
        numberKindChosen();
    else if (name == QLatin1String(kReportingDoctor))
        emit reportingDoctorChosen(choiceText(static_cast<QComboBox*>(changedField)));
    else if (name == QLatin1String(kMarker))
        ++markerChanges_;
    emit changed();
}

void PatientPage::numberKindChosen()
{
    PatientFields current = fields();
    // Only the HIS number and the request id are taken from the filled record; the rest of
    // `current` is dropped.
    fillGreenChannel(current);
    {
        const QScopedValueRollback filling(filling_, true);
        field<QLineEdit>(kHisNumber)->setText(current.hisNumber);
        carried_.requestId = current.requestId;
    }
    // The name's editability depends on the number kind.
    updateEditability();
}

void PatientPage::departmentChosen(const QString& department)
{
    // Choosing the same department again keeps the doctor list and the chosen doctor.
    if (department == doctorsDepartment_)
        return;
    const QScopedValueRollback filling(filling_, true);
    if (!reloadDoctors(department))
        return;
    // A doctor of another department would be remembered with this one.
    auto* doctor = field<QComboBox>(kRequestingDoctor);
    // Example: a doctor kept from the previous department who is not in the new list is cleared. A
    // listed doctor, or a name typed into the editable box that is listed, stays.
    if (doctor->findText(doctor->currentText()) < 0)
        setChoiceText(doctor, QString());
}

bool PatientPage::reloadDoctors(const QString& department)
{
    // Without loaded choices the list is left as it is, and the department is not recorded, so a
    // later call tries again.
    if (!choices_)
        return false;
    try {
        replaceItems(field<QComboBox>(kRequestingDoctor), choices_->doctorsOfDepartment(department));
    } catch (const Error& error) {
        // A failing lookup is only logged, and the old doctor list stays.
        WriteLog(QStringLiteral("申请医生"), error.message());
        return false;
    }
    doctorsDepartment_ = department;
    return true;
}

// Whether the user holds the field's right is decided by fieldEditable().
void PatientPage::toggleLock(const QString& name)
{
    // Unguarded fields have no lock, and a read-only entry ignores lock toggles.
    if (!guardOf(name) || entryReadOnly_)
        return;
    // Toggles membership: a locked field becomes unlocked and an unlocked one becomes locked.
    if (!unlocked_.remove(name))
        unlocked_.insert(name);
    updateEditability();
}

bool PatientPage::fieldEditable(const QString& name) const
{
    // Read-only overrides everything. Next, the name follows its own rule for the number kind.
    // Guarded fields need both the right and an unlock, and every other field is editable.
    if (entryReadOnly_)
        return false;
    if (name == QLatin1String(kName))
        return nameEditable(rights_, choiceText(field<QComboBox>(kNumberKind)));
    if (const GuardedField* guarded = guardOf(name))
        return rights_.*guarded->right && unlocked_.contains(name);
    return true;
}

void PatientPage::updateEditability()
{
    for (const FieldSpec& spec : kFields)
        setEditable(spec, field<QWidget>(spec.objectName), fieldEditable(QString::fromLatin1(spec.objectName)));
}

bool PatientPage::enterPressed(QWidget* from, Qt::KeyboardModifiers modifiers)
{
    // Enter in the patient number field is always consumed. Ctrl+Enter asks for the insurance card
    // lookup, and plain Enter asks for a HIS lookup only when a query can be built.
    if (from->objectName() == QLatin1String(kPatientNumber)) {
        if (modifiers & Qt::ControlModifier) {
            emit insuranceCardLookupRequested();
        } else {
            const QString query
                = hisLookupQuery(choiceText(field<QComboBox>(kNumberKind)), field<QLineEdit>(kPatientNumber)->text());
            if (!query.isEmpty())
                emit hisLookupRequested(query);
        }
        return true;
    }
    // The predicate skips disabled targets, such as locked boxes. An empty target returns false so
    // the key goes on to the widget.
    const QString target = enterTarget(from->objectName(), [this](const QString& name) {
        const QWidget* next = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        return next && next->isEnabled();
    });
    if (target.isEmpty())
        return false;
    findChild<QWidget*>(target, Qt::FindDirectChildrenOnly)->setFocus(Qt::TabFocusReason);
    return true;
}

bool PatientPage::eventFilter(QObject* watched, QEvent* event)
{
    // Labels are filtered only for the lock double-click. Returning false leaves their normal
    // handling intact.
    if (auto* label = qobject_cast<QLabel*>(watched)) {
        if (event->type() == QEvent::MouseButtonDblClick)
            toggleLock(label->buddy()->objectName());
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        break;
    default:
        return false;
    }
    const FieldSpec* spec = specOf(watched);
    if (!spec)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool isName = watched->objectName() == QLatin1String(kName);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return enterPressed(widget, key->modifiers());
        const QString typed = key->text();
        // Only printable non-digits are refused, with a tooltip, so Backspace, arrows and
        // shortcuts still pass to the field.
        if (isNumber(*spec) && !typed.isEmpty() && typed.front().isPrint() && !isDigit(typed.front())) {
            QToolTip::showText(
                widget->mapToGlobal(QPoint(0, widget->height())), QStringLiteral("只能输入数字"), widget);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        if (isName) {
            auto* name = static_cast<QLineEdit*>(widget);
            // A placeholder name is cleared on the first click, but only when the user may edit
            // it.
            if (!name->isReadOnly() && isPlaceholderName(name->text()))
                name->clear();
        } else if (watched->objectName() == QLatin1String(kMarker)) {
            // A press on the marker also counts as a change, besides the counting in fieldChanged.
            ++markerChanges_;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // After the press has placed the cursor.
        if (isNumber(*spec))
            static_cast<QLineEdit*>(widget)->selectAll();
        return false;
    case QEvent::FocusIn:
        // Remembered so that focus-out can tell whether the name really changed.
        if (isName)
            nameOnEntry_ = static_cast<QLineEdit*>(widget)->text();
        return false;
    case QEvent::FocusOut:
        if (isName) {
            const QString name = static_cast<QLineEdit*>(widget)->text();
            // nameLeft is emitted only for a name that differs from the one on entry, so tabbing
            // through without typing is silent.
            if (name != nameOnEntry_) {
                nameOnEntry_ = name;
                emit nameLeft(name);
            }
        }
        return false;
    default:
        return false;
    }
}

QLineEdit* PatientPage::nameField() const
{
    return field<QLineEdit>(kName);
}
QComboBox* PatientPage::markerField() const
{
    return field<QComboBox>(kMarker);
}
QComboBox* PatientPage::sexField() const
{
    return field<QComboBox>("patient_cs_sex");
}
QLineEdit* PatientPage::ageField() const
{
    return field<QLineEdit>("patient_cs_age");
}
QComboBox* PatientPage::requestingDoctorField() const
{
    return field<QComboBox>(kRequestingDoctor);
}
QLineEdit* PatientPage::patientNumberField() const
{
    return field<QLineEdit>(kPatientNumber);
}

}  // namespace rezori
