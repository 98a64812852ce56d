/*
 * Builds the VT card's settings dialog: port, standard, window size, MPEG4, direct draw,
 * interlaced, four picture sliders and sharpness, plus commands. Each control writes its change
 * through settings_ at once, and refill reads the stored state back into the controls. Refill runs
 * after commands that can change other values: port, interlaced, defaults and the driver dialog.
 * deviceControls_ gathers the controls that act on the device and shows the device note. Its
 * update runs inside refill. Save only writes the settings and does not refill.
 */
#include "ui/capture/settings/VtSettingsDialog.h"

#include "capture/VideoSizes.h"
#include "capture/VideoStandards.h"
#include "ui/capture/settings/SettingsWidgets.h"
#include "ui/capture/settings/VideoQualityDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace rezori {

namespace {

// The port captions of the window, by "DefaultVideoinputPort".
const QStringList kPortCaptions {QStringLiteral("AV1"), QStringLiteral("AV2"), QStringLiteral("svideo")};

// No mode is given, so each of the four rows takes the default Adjustable mode.
constexpr PictureAdjustGroup::Row kPictureRows[] = {{PictureProperty::Brightness}, {PictureProperty::Contrast},
    {PictureProperty::Hue}, {PictureProperty::Saturation}};

}  // namespace

// deviceControls_ is built from settings_.picture(), which works only because settings_ is
// declared before deviceControls_ in the class.
VtSettingsDialog::VtSettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
    : QDialog(parent), settings_(layer), deviceControls_(settings_.picture(), this), maySetUp_(maySetUp)
{
    setObjectName(QStringLiteral("VtSettingsDialog"));
    setWindowTitle(QStringLiteral("视频设置"));
    setModal(true);

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("VideoPage"));

    auto* portBox = new QGroupBox(QStringLiteral("视频输入"), page);
    portBox->setObjectName(QStringLiteral("GB_Port"));
    // Port ids 0..2 follow kPortCaptions, the same numbers settings_.port() returns and refill
    // checks.
    ports_ = radioButtons(kPortCaptions, QStringLiteral("RB_Port"), portBox);
    auto* portRow = new QHBoxLayout(portBox);
    for (QAbstractButton* port : ports_->buttons())
        portRow->addWidget(port);
    // Refill runs even when choosePort failed, so the buttons go back to the port actually stored.
    connect(ports_, &QButtonGroup::idClicked, this, [this](int port) {
        runReported(this, [&] { settings_.choosePort(port); });
        refill();
    });

    standard_ = new QComboBox(page);
    standard_->setObjectName(QStringLiteral("CB_Standard"));
    for (const AnalogStandard& standard : vtStandards())
        standard_->addItem(QString::fromLatin1(standard.name));
    // activated fires only on a user's choice, never on setCurrentIndex, so refill setting the
    // index does not store it again.
    connect(standard_, &QComboBox::activated, this, [this](int index) { settings_.chooseStandard(index); });

    size_ = new QComboBox(page);
    size_->setObjectName(QStringLiteral("CB_WindowSize"));
    for (const NamedSize& size : vtWindowSizes())
        size_->addItem(QString::fromLatin1(size.text));
    // A stored size missing from vtWindowSizes, such as one from the config, is appended so it can
    // still be shown as current.
    if (size_->findText(settings_.sizeText()) < 0)
        size_->addItem(settings_.sizeText());
    size_->setCurrentText(settings_.sizeText());
    connect(size_, &QComboBox::textActivated, this, [this](const QString& text) { settings_.chooseSize(text); });

    auto* recordBox = new QGroupBox(QStringLiteral("录像压缩"), page);
    auto* mpeg4 = namedCheckBox(QStringLiteral("MPEG4"), "CB_Mpeg4", settings_.recordsMpeg4(), recordBox);
    (new QHBoxLayout(recordBox))->addWidget(mpeg4);
    connect(mpeg4, &QCheckBox::toggled, this, [this](bool on) { settings_.setRecordsMpeg4(on); });

    auto* drawBox = new QGroupBox(QStringLiteral("写屏方式"), page);
    auto* stretch = namedCheckBox(QStringLiteral("直接写屏"), "CB_DirectDraw", settings_.stretches(), drawBox);
    (new QHBoxLayout(drawBox))->addWidget(stretch);
    connect(stretch, &QCheckBox::toggled, this, [this](bool on) { settings_.setStretches(on); });

    interlaced_ = namedCheckBox(QStringLiteral("隔行显示"), "CB_Interlaced", settings_.interlaced(), page);
    // Refill sets this box under a QSignalBlocker, so showing the stored value does not call
    // setInterlaced and refill again.
    connect(interlaced_, &QCheckBox::toggled, this, [this](bool on) {
        runReported(this, [&] { settings_.setInterlaced(on); });
        refill();
    });

    auto* pictureBox = pictureGroup_ = new PictureAdjustGroup(settings_.picture(), kPictureRows, page);
    // The spin box goes inside the picture group, in a row added under the sliders through rows().
    sharpness_ = new QSpinBox(pictureBox);
    sharpness_->setObjectName(QStringLiteral("SE_Sharpness"));
    sharpness_->setRange(0, kVtSharpnessMaximum);
    sharpness_->setSingleStep(1);
    auto* sharpnessRow = new QHBoxLayout;
    sharpnessRow->addWidget(new QLabel(QStringLiteral("清晰度"), pictureBox));
    sharpnessRow->addWidget(sharpness_, 1);
    pictureBox->rows()->addLayout(sharpnessRow);
    // The spin box's first value is set by refill under a signal blocker, so building the dialog
    // does not call setSharpness.
    connect(sharpness_, &QSpinBox::valueChanged, this, [this](int value) { settings_.setSharpness(value); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("视频制式:"), standard_);
    form->addRow(QStringLiteral("窗口大小:"), size_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(recordBox);
    checks->addWidget(drawBox);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(portBox);
    pageColumn->addLayout(form);
    pageColumn->addLayout(checks);
    pageColumn->addWidget(interlaced_);
    pageColumn->addWidget(pictureBox);
    page->setEnabled(maySetUp);

    auto* commands = new QWidget(this);
    auto* defaults = namedButton(QStringLiteral("默认"), "Btn_Default", commands);
    auto* save = namedButton(QStringLiteral("保存"), "Btn_Save", commands);
    auto* driver = namedButton(QStringLiteral("DX设置"), "Btn_DxSetup", commands);
    auto* back = namedButton(QStringLiteral("返回"), "Btn_Return", this);
    // The "返回" button is parented to the dialog, not to commands, so it stays enabled without the
    // right.
    commands->setEnabled(maySetUp);
    // Only these controls follow the device state; MPEG4, direct draw, interlaced and the sliders
    // are not listed and are left alone when the device closes.
    deviceControls_.add({portBox, standard_, size_, sharpness_, defaults, driver});
    connect(defaults, &QPushButton::clicked, this, [this] {
        // Defaults may change every value, so refill brings all controls back in line with them.
        runReported(this, [this] { settings_.restoreDefaults(); });
        refill();
    });
    connect(save, &QPushButton::clicked, this, [this] { runReported(this, [this] { settings_.save(); }); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(driver, &QPushButton::clicked, this, &VtSettingsDialog::showDriverDialog);
    auto* commandRow = new QHBoxLayout(commands);
    commandRow->setContentsMargins(0, 0, 0, 0);
    commandRow->addWidget(driver);
    commandRow->addStretch(1);
    commandRow->addWidget(defaults);
    commandRow->addWidget(save);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(commands, 1);
    buttons->addWidget(back);

    auto* column = new QVBoxLayout(this);
    column->addWidget(deviceControls_.note());
    column->addWidget(page);
    column->addLayout(buttons);
    // Refill runs last because it touches every widget built above, and it also sets the device
    // note.
    refill();
}

void VtSettingsDialog::refill()
{
    // A stored port with no matching id leaves the buttons as they are.
    if (QAbstractButton* port = ports_->button(settings_.port()))
        port->setChecked(true);
    standard_->setCurrentIndex(settings_.standard());
    // Each blocker lasts until refill returns, muting its widget only while the stored value is
    // set.
    const QSignalBlocker blockSharpness(sharpness_);
    sharpness_->setValue(settings_.sharpness());
    const QSignalBlocker blockInterlaced(interlaced_);
    interlaced_->setChecked(settings_.interlaced());
    pictureGroup_->refill();
    deviceControls_.update();
}

void VtSettingsDialog::showDriverDialog()
{
    // The quality dialog builds its own PictureSettings on the same layer, so refill afterwards
    // lets this window's sliders show the values changed there.
    VideoQualityDialog(settings_.layer(), maySetUp_, this).exec();
    refill();
}

}  // namespace rezori
