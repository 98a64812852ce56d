/*
 * Builds the SDK3000 card's settings window in two columns: capture options and picture sliders on
 * the left, text and clock overlay editors on the right. Most controls store each change in
 * Sdk3000VideoSettings at once through report, which shows any Error in a message box. The frame
 * rate and the overlays are read from the widgets again when applying or confirming. refill()
 * re-reads the sliders and the device gating after changes that can move them: card, overlay mode,
 * picture defaults and overlay apply.
 */
#include "ui/capture/settings/Sdk3000SettingsDialog.h"

#include "capture/VideoPorts.h"
#include "capture/VideoSizes.h"
#include "capture/VideoStandards.h"
#include "ui/capture/settings/OverlayEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace rezori {

namespace {

// Each row names only a property, so it takes Row's default mode.
constexpr PictureAdjustGroup::Row kPictureRows[] = {{PictureProperty::Brightness}, {PictureProperty::Contrast},
    {PictureProperty::Saturation}, {PictureProperty::Hue}, {PictureProperty::Sharpness}};
constexpr int kHighestFrameRate = 60;

// A current value not among the items is appended as an extra entry, so the list can still show
// it.
QComboBox* choiceList(const QStringList& items, const QString& current, const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    if (list->findText(current) < 0)
        list->addItem(current);
    list->setCurrentText(current);
    return list;
}

}  // namespace

Sdk3000SettingsDialog::Sdk3000SettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
    : QDialog(parent), settings_(layer), deviceControls_(settings_.picture(), this)
{
    setObjectName(QStringLiteral("Sdk3000SettingsDialog"));
    setWindowTitle(QStringLiteral("视频设置(SDK3000)"));
    setModal(true);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("VideoPage"));
    auto report = [this](const std::function<void()>& command) { runReported(this, command); };

    auto* count = new QLabel(settings_.cardCountText(), page);
    count->setObjectName(QStringLiteral("Lbl_CardCount"));
    QStringList cards;
    // Detected cards are listed as "index: name", numbered from 0.
    for (int card = 0; card < settings_.cards().size(); ++card)
        cards.append(QStringLiteral("%1: %2").arg(card).arg(settings_.cards()[card]));
    auto* card = new QComboBox(page);
    card->setObjectName(QStringLiteral("CB_Card"));
    card->addItems(cards);
    // Pads the list up to and including the stored card so it can be selected; with one card
    // detected and a stored card of 2, items 1 and 2 read "未检测到".
    for (int missing = cards.size(); missing <= settings_.card(); ++missing)
        card->addItem(QStringLiteral("%1: 未检测到").arg(missing));
    card->setCurrentIndex(settings_.card());
    connect(card, &QComboBox::activated, this, [this, report](int index) {
        report([&] { settings_.chooseCard(index); });
        // Runs even when chooseCard threw, so the sliders always show what settings_ now reports.
        refill();
    });

    QStringList standardNames;
    for (const Sdk3000Standard& standard : sdk3000Standards())
        standardNames.append(QString::fromLatin1(standard.name));
    auto* standard = choiceList(standardNames, settings_.standard(), "CB_Standard", page);
    // textActivated passes the name rather than the index, so choiceList's appended extra entry
    // can be picked too.
    connect(standard, &QComboBox::textActivated, this,
        [this, report](const QString& name) { report([&] { settings_.chooseStandard(name); }); });
    auto* automatic
        = namedCheckBox(QStringLiteral("自动选择视频制式"), "CB_AutoStandard", settings_.choosesStandardItself(), page);
    connect(automatic, &QCheckBox::toggled, this,
        [this, report](bool on) { report([&] { settings_.setChoosesStandardItself(on); }); });

    auto* portBox = new QGroupBox(QStringLiteral("视频输入"), page);
    QStringList portNames;
    for (const VideoPort& port : sdk3000Ports())
        portNames.append(QString::fromLatin1(port.name));
    // Button ids are positions in sdk3000Ports(), the same numbering used by settings_.port() and
    // idClicked.
    QButtonGroup* ports = radioButtons(portNames, QStringLiteral("RB_Port"), portBox);
    auto* portRow = new QHBoxLayout(portBox);
    for (QAbstractButton* port : ports->buttons())
        portRow->addWidget(port);
    // A stored port with no matching button leaves every button unchecked.
    if (QAbstractButton* port = ports->button(settings_.port()))
        port->setChecked(true);
    connect(ports, &QButtonGroup::idClicked, this,
        [this, report](int port) { report([&] { settings_.choosePort(port); }); });

    QStringList sizeNames;
    for (const NamedSize& size : sdk3000Sizes())
        sizeNames.append(QString::fromLatin1(size.text));
    auto* size = choiceList(sizeNames, settings_.sizeText(), "CB_VideoSize", page);
    connect(size, &QComboBox::textActivated, this,
        [this, report](const QString& text) { report([&] { settings_.chooseSize(text); }); });

    auto* overlay = namedCheckBox(QStringLiteral("启用Overlay模式"), "CB_UseOverlay", settings_.usesOverlay(), page);
    connect(overlay, &QCheckBox::toggled, this, [this, report](bool on) {
        report([&] { settings_.setUsesOverlay(on); });
        refill();
    });
    auto* audio = namedCheckBox(QStringLiteral("录制音频"), "CB_RecordAudio", settings_.recordsAudio(), page);
    connect(
        audio, &QCheckBox::toggled, this, [this, report](bool on) { report([&] { settings_.setRecordsAudio(on); }); });
    auto* compressor = choiceList(settings_.compressors(), settings_.compressor(), "CB_Compressor", page);
    connect(compressor, &QComboBox::textActivated, this,
        [this, report](const QString& name) { report([&] { settings_.chooseCompressor(name); }); });
    frameRate_ = new QSpinBox(page);
    frameRate_->setObjectName(QStringLiteral("SE_FrameRate"));
    frameRate_->setRange(1, kHighestFrameRate);
    // setValue clamps a stored rate into 1–60.
    frameRate_->setValue(settings_.frameRate());

    auto* form = new QFormLayout;
    form->addRow(count);
    form->addRow(QStringLiteral("采集卡:"), card);
    form->addRow(QStringLiteral("视频制式:"), standard);
    form->addRow(QString(), automatic);
    form->addRow(portBox);
    form->addRow(QStringLiteral("视频大小:"), size);
    form->addRow(QString(), overlay);
    form->addRow(QString(), audio);
    form->addRow(QStringLiteral("视频压缩:"), compressor);
    form->addRow(QStringLiteral("帧率:"), frameRate_);

    // Kept in pictureGroup_ so refill() can re-read every slider.
    auto* pictureBox = pictureGroup_ = new PictureAdjustGroup(settings_.picture(), kPictureRows, page);
    auto* defaults = namedButton(QStringLiteral("默认(&D)"), "Btn_Default", pictureBox);
    // The defaults button goes into the group's own column, below the sliders.
    pictureBox->rows()->addWidget(defaults, 0, Qt::AlignRight);
    connect(defaults, &QPushButton::clicked, this, [this] {
        settings_.restorePictureDefaults();
        refill();
    });
    // Restoring defaults is allowed only while the device reads as open.
    deviceControls_.add({defaults});

    // Read once; each editor holds its own copy until it is read back.
    const Sdk3000Overlays overlays = settings_.overlays();
    auto* overlayBox = new QGroupBox(QStringLiteral("字幕和时间"), page);
    textOverlay_ = new OverlayEditor(QStringLiteral("字幕"), OverlayEditor::Kind::Text, overlays.text, overlayBox);
    clockOverlay_ = new OverlayEditor(QStringLiteral("时间"), OverlayEditor::Kind::Clock, overlays.clock, overlayBox);
    // Shown from the text overlay's flag only; editedOverlays() writes the one check box back into
    // both.
    transparent_ = namedCheckBox(QStringLiteral("背景透明"), "CB_Transparent", overlays.text.transparent, overlayBox);
    auto* apply = namedButton(QStringLiteral("应用"), "Btn_ApplyOverlay", overlayBox);
    connect(apply, &QPushButton::clicked, this, [this, report] {
        // Sends the edited overlays without the frame rate and keeps the dialog open.
        report([this] { settings_.applyOverlays(editedOverlays()); });
        refill();
    });
    auto* overlayColumn = new QVBoxLayout(overlayBox);
    overlayColumn->addWidget(textOverlay_);
    overlayColumn->addWidget(clockOverlay_);
    auto* overlayButtons = new QHBoxLayout;
    overlayButtons->addWidget(transparent_);
    overlayButtons->addStretch(1);
    overlayButtons->addWidget(apply);
    overlayColumn->addLayout(overlayButtons);

    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(pictureBox);
    columns->addLayout(left);
    columns->addWidget(overlayBox);
    layOutConfirmedPage(this, deviceControls_, settings_.namedSource(), page, maySetUp, QStringLiteral("确定(&O)"),
        QStringLiteral("取消(&C)"), [this] { confirm(); });
    refill();
}

Sdk3000Overlays Sdk3000SettingsDialog::editedOverlays() const
{
    Sdk3000Overlays overlays {textOverlay_->overlay(), clockOverlay_->overlay()};
    // The single check box sets transparency for both overlays.
    overlays.text.transparent = overlays.clock.transparent = transparent_->isChecked();
    return overlays;
}

void Sdk3000SettingsDialog::refill()
{
    // Only sliders and gating are refreshed; lists and check boxes keep what the user picked.
    pictureGroup_->refill();
    deviceControls_.update();
}

void Sdk3000SettingsDialog::confirm()
{
    // Frame rate and overlays are passed together; after an Error the dialog stays open.
    if (runReported(this, [this] { settings_.confirm(frameRate_->value(), editedOverlays()); }))
        accept();
}

}  // namespace rezori
