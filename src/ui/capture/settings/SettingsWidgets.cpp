/*
 * Shared building blocks for the capture settings dialogs. It provides picture sliders bound to
 * PictureSettings, a group that stacks them, and gating of device-dependent controls on whether
 * the device is open. It also has factories for named buttons, check boxes, radio groups and the
 * aspect box, plus the common page layout with confirm and cancel buttons. runReported turns an
 * Error thrown by a settings call into a critical message box and a false result, which the
 * dialogs use to decide whether to close.
 */
#include "ui/capture/settings/SettingsWidgets.h"

#include "capture/PanelLayout.h"
#include "capture/settings/PictureSettings.h"
#include "core/Error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace rezori {

namespace {

// Object names of the properties, in the order of PictureProperty.
constexpr const char* kPropertyObjectNames[]
    = {"Brightness", "Contrast", "Hue", "Saturation", "Sharpness", "Gamma", "WhiteBalance", "Gain"};

// A minimum width so that the row does not shift as the value gains or loses digits.
constexpr int kValueWidth = 40;

}  // namespace

PictureSlider::PictureSlider(PictureSettings& picture, PictureProperty property, Mode mode, QWidget* parent)
    : QWidget(parent), picture_(picture), property_(property), mode_(mode)
{
    const QString objectName = QString::fromLatin1(kPropertyObjectNames[int(property)]);
    setObjectName(QStringLiteral("Picture_") + objectName);
    auto* name = new QLabel(QString::fromUtf8(pictureProperty(property).name), this);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("TB_") + objectName);
    value_ = new QLabel(this);
    value_->setMinimumWidth(kValueWidth);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(name);
    row->addWidget(slider_, 1);
    row->addWidget(value_);
    // Only this mode gets the auto box and default button; otherwise automatic_ and default_ stay
    // null, which refill() checks.
    if (mode == Mode::WithAutoAndDefault) {
        automatic_ = new QCheckBox(QStringLiteral("自动"), this);
        automatic_->setObjectName(QStringLiteral("CB_Auto_") + objectName);
        default_ = new QPushButton(QStringLiteral("默认"), this);
        default_->setObjectName(QStringLiteral("Btn_Default_") + objectName);
        row->addWidget(automatic_);
        row->addWidget(default_);
        // After switching auto mode, refill() re-reads the range and what may be enabled.
        connect(automatic_, &QCheckBox::toggled, this, [this](bool automatic) {
            picture_.setAutomatic(property_, automatic);
            refill();
        });
        connect(default_, &QPushButton::clicked, this, [this] {
            picture_.restoreDefault(property_);
            refill();
        });
    }
    // valueChanged also fires on programmatic setValue, which is why refill() and move() block the
    // slider around their own setValue calls.
    connect(slider_, &QSlider::valueChanged, this, &PictureSlider::move);
    refill();
}

void PictureSlider::refill()
{
    // An empty range means the property cannot be read; an empty automatic means it has no auto
    // mode.
    const std::optional<ControlRange> range = picture_.range(property_);
    const std::optional<bool> automatic = picture_.isAutomatic(property_);
    const QSignalBlocker blockSlider(slider_);
    if (range) {
        slider_->setRange(range->minimum, range->maximum);
        slider_->setSingleStep(std::max(1, range->step));
        // At least one step, otherwise a tenth of the span: a range of 0–255 with step 1 gives a
        // page step of 25.
        slider_->setPageStep(std::max(range->step, (range->maximum - range->minimum) / 10));
        slider_->setValue(range->current);
        showValue(range->current);
    } else {
        value_->setText(QStringLiteral("无"));
    }
    // Enabled only with a known range, outside ShowOnly and not in auto; an unknown auto state
    // counts as manual.
    slider_->setEnabled(range && mode_ != Mode::ShowOnly && !automatic.value_or(false));
    if (automatic_) {
        const QSignalBlocker blockAutomatic(automatic_);
        automatic_->setChecked(automatic.value_or(false));
        // The auto box is usable only when the property reports an auto state.
        automatic_->setEnabled(range && automatic);
        default_->setEnabled(range && !automatic.value_or(false));
    }
}

void PictureSlider::move(int value)
{
    // set() returns the value actually applied. If the user moves to 7 and it reports 8, the
    // slider jumps to 8 without calling move() again. An empty result shows the requested value.
    const std::optional<int> set = picture_.set(property_, value);
    if (set && *set != value) {
        const QSignalBlocker block(slider_);
        slider_->setValue(*set);
    }
    showValue(set.value_or(value));
}

void PictureSlider::showValue(int value)
{
    value_->setText(QString::number(value));
}

PictureAdjustGroup::PictureAdjustGroup(PictureSettings& picture, std::span<const Row> rows, QWidget* parent)
    : QGroupBox(QStringLiteral("图像调节"), parent), rows_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("GB_Picture"));
    for (const Row& row : rows) {
        // Sliders are created in the given row order and kept for refill().
        sliders_.append(new PictureSlider(picture, row.property, row.mode, this));
        rows_->addWidget(sliders_.last());
    }
}

void PictureAdjustGroup::refill()
{
    for (PictureSlider* slider : sliders_)
        slider->refill();
}

// Only Error is caught, and its message box takes the window's title; any other exception passes
// through to the caller.
bool runReported(QWidget* window, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const Error& e) {
        QMessageBox::critical(window, window->windowTitle(), e.message());
        return false;
    }
}

// The note is parented to the window but not laid out; each dialog places it through note().
DeviceControls::DeviceControls(const PictureSettings& picture, QWidget* window)
    : picture_(picture),
      note_(new QLabel(
          QStringLiteral("视频采集设备没有打开：这里显示的是保存的设置，与设备有关的设置要等设备打开后才能修改。"),
          window))
{
    note_->setObjectName(QStringLiteral("Lbl_DeviceClosed"));
    note_->setWordWrap(true);
}

void DeviceControls::add(std::initializer_list<QWidget*> controls)
{
    controls_.append(controls);
}

void DeviceControls::update()
{
    // Every registered control follows the same open flag, and the note shows only while the
    // device is closed.
    const bool open = picture_.isDeviceOpen();
    note_->setVisible(!open);
    for (QWidget* control : controls_)
        control->setEnabled(open);
}

QLabel* namedSourceNote(const QString& source, QWidget* parent)
{
    auto* note = new QLabel(QStringLiteral("config.xml 中 /config/VideoCard 的 Device 指定了视频源 %1，"
                                           "这里选择的设备要在清空该项后才起作用。")
                                .arg(source),
        parent);
    note->setObjectName(QStringLiteral("Lbl_NamedSource"));
    note->setWordWrap(true);
    return note;
}

QGroupBox* aspectRatioBox(
    const QString& title, QChar separator, int checked, const std::function<void(int)>& chosen, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("GB_AspectRatio"));
    QStringList names;
    for (const char* name : kAspectRatioNames)
        names.append(QString::fromLatin1(name).replace(QLatin1Char(':'), separator));
    QButtonGroup* buttons = radioButtons(names, QStringLiteral("RB_Aspect"), box);
    auto* row = new QHBoxLayout(box);
    for (QAbstractButton* button : buttons->buttons())
        row->addWidget(button);
    // An index with no matching button leaves the box unchecked.
    if (QAbstractButton* button = buttons->button(checked))
        button->setChecked(true);
    // idClicked reports the button's index in kAspectRatioNames; the connection ends when box is
    // destroyed.
    QObject::connect(buttons, &QButtonGroup::idClicked, box, chosen);
    return box;
}

QPushButton* namedButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QCheckBox* namedCheckBox(const QString& text, const char* objectName, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setChecked(checked);
    return box;
}

QLineEdit* recordingField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(QStringLiteral("录像功能尚未提供，暂不能设置"));
    field->setEnabled(false);
    return field;
}

QButtonGroup* radioButtons(const QStringList& names, const QString& objectNamePrefix, QWidget* parent)
{
    auto* group = new QButtonGroup(parent);
    // Ids run from 0 in the order of names, and the object names end in that id, for example
    // prefix "RB_Port" gives RB_Port0.
    for (int id = 0; id < names.size(); ++id) {
        // A QButtonGroup is not a widget, so buttons are parented to parent and the caller lays
        // them out.
        auto* button = new QRadioButton(names[id], parent);
        button->setObjectName(objectNamePrefix + QString::number(id));
        group->addButton(button, id);
    }
    return group;
}

void layOutConfirmedPage(QDialog* dialog, const DeviceControls& deviceControls, const QString& namedSource,
    QWidget* page, bool maySetUp, const QString& confirmText, const QString& cancelText,
    const std::function<void()>& confirm)
{
    // Without the right the page and the confirm button are disabled, and only the cancel button
    // stays usable.
    page->setEnabled(maySetUp);
    auto* ok = namedButton(confirmText, "Btn_OK", dialog);
    ok->setEnabled(maySetUp);
    auto* cancel = namedButton(cancelText, "Btn_Cancel", dialog);
    // The confirm callback decides whether to accept; this button does not close the dialog by
    // itself.
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* column = new QVBoxLayout(dialog);
    column->addWidget(deviceControls.note());
    // The named-source note appears only when config names a source.
    if (!namedSource.isEmpty())
        column->addWidget(namedSourceNote(namedSource, dialog));
    column->addWidget(page);
    column->addLayout(buttons);
}

}  // namespace rezori
