/*
 * Builds the settings window for a generic capture device. It has a device list, three dependent
 * lists (input, standard, size) that refill() rebuilds from DshowVideoSettings, preview commands,
 * a capture delay, aspect, deinterlacing and compressor choices, and disabled recording fields.
 * List picks go straight to settings_. The delay text is only handed over in confirm(), which
 * accepts the dialog only if settings_.confirm throws no Error. layOutConfirmedPage adds the notes
 * and the confirm and cancel buttons around the page.
 */
#include "ui/capture/settings/DshowSettingsDialog.h"

#include "capture/DeinterlaceMode.h"
#include "ui/capture/settings/VideoQualityDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace rezori {

namespace {

QComboBox* list(const char* name, QWidget* parent)
{
    auto* made = new QComboBox(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

// Signals are blocked while the list is cleared, refilled and given its current index, so the
// rebuild announces no intermediate index changes; a current of -1 leaves nothing selected.
void fill(QComboBox* list, const QStringList& items, int current)
{
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(current);
}

}  // namespace

DshowSettingsDialog::DshowSettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
    : QDialog(parent), settings_(layer), deviceControls_(settings_.picture(), this), maySetUp_(maySetUp)
{
    setObjectName(QStringLiteral("DshowSettingsDialog"));
    setWindowTitle(QStringLiteral("DS视频设置"));
    setModal(true);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("VideoPage"));

    auto* device = list("CB_Device", page);
    fill(device, settings_.devices(), settings_.deviceIndex());
    // Locked when config names a source, in line with the note saying a device chosen here only
    // takes effect after that entry is cleared.
    device->setEnabled(settings_.namedSource().isEmpty());
    // activated is emitted only for user picks, not for fill()'s programmatic changes, so
    // rebuilding a list never feeds a choice back into settings_.
    connect(device, &QComboBox::activated, this, [this](int index) {
        settings_.chooseDevice(index);
        // The new device can report other inputs, standards and sizes, so the dependent lists are
        // rebuilt.
        refill();
    });
    input_ = list("CB_Input", page);
    connect(input_, &QComboBox::activated, this, [this](int index) { settings_.chooseInput(index); });
    standard_ = list("CB_Standard", page);
    connect(standard_, &QComboBox::activated, this, [this](int index) { settings_.chooseStandard(index); });
    size_ = list("CB_Size", page);
    connect(size_, &QComboBox::activated, this, [this](int index) { settings_.chooseSize(index); });

    auto* start = namedButton(QStringLiteral("启动预览"), "Btn_StartPreview", page);
    auto* stop = namedButton(QStringLiteral("停止预览"), "Btn_StopPreview", page);
    auto* properties = namedButton(QStringLiteral("视频属性"), "Btn_Properties", page);
    auto* quality = namedButton(QStringLiteral("视频质量"), "Btn_Quality", page);
    connect(start, &QPushButton::clicked, this, [this] {
        settings_.startPreview();
        refill();
    });
    connect(stop, &QPushButton::clicked, this, [this] {
        settings_.stopPreview();
        refill();
    });
    connect(properties, &QPushButton::clicked, this, &DshowSettingsDialog::showQuality);
    connect(quality, &QPushButton::clicked, this, &DshowSettingsDialog::showQuality);
    // Start and the device list are not registered, so they stay usable while the device reads as
    // closed; these controls are enabled only while it is open.
    deviceControls_.add({input_, standard_, size_, stop, properties, quality});

    // Kept as text and read only when confirming.
    delay_ = new QLineEdit(settings_.captureDelayText(), page);
    delay_->setObjectName(QStringLiteral("Edt_CapDelay"));
    QGroupBox* aspect = aspectRatioBox(
        QStringLiteral("宽高比"), QLatin1Char(':'), settings_.aspect(),
        [this](int index) { settings_.chooseAspect(index); }, page);
    auto* deinterlace = list("CB_Deinterlace", page);
    QStringList modes;
    // Names follow deinterlaceModes() in order, so list index i is the index chooseDeinterlacing
    // receives for mode i.
    for (const DeinterlaceMode& mode : deinterlaceModes())
        modes.append(QString::fromUtf8(mode.name));
    fill(deinterlace, modes, settings_.deinterlacing());
    connect(deinterlace, &QComboBox::activated, this, [this](int index) { settings_.chooseDeinterlacing(index); });
    auto* compressor = list("CB_Compressor", page);
    fill(compressor, settings_.compressors(), settings_.compressorIndex());
    connect(compressor, &QComboBox::activated, this, [this](int index) { settings_.chooseCompressor(index); });
    auto* compressorSetup = namedButton(QStringLiteral("设置"), "Btn_CompressorSetup", page);
    compressorSetup->setEnabled(false);
    compressorSetup->setToolTip(QStringLiteral("本机的视频编码器没有单独的设置窗口"));
    auto* compressorRow = new QHBoxLayout;
    compressorRow->addWidget(compressor, 1);
    compressorRow->addWidget(compressorSetup);

    auto* recording = new QGroupBox(QStringLiteral("录像"), page);
    auto* recordingForm = new QFormLayout(recording);
    recordingForm->addRow(QStringLiteral("录像设备:"), recordingField(recording));
    recordingForm->addRow(QStringLiteral("录像配置:"), recordingField(recording));

    auto* previewRow = new QHBoxLayout;
    for (QPushButton* command : {start, stop, properties, quality})
        previewRow->addWidget(command);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("视频设备:"), device);
    form->addRow(QStringLiteral("视频输入:"), input_);
    form->addRow(QStringLiteral("视频制式:"), standard_);
    form->addRow(QStringLiteral("视频大小:"), size_);
    form->addRow(previewRow);
    form->addRow(QStringLiteral("采集延时(毫秒):"), delay_);
    form->addRow(aspect);
    form->addRow(QStringLiteral("隔行处理:"), deinterlace);
    form->addRow(QStringLiteral("视频压缩:"), compressorRow);
    form->addRow(recording);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addLayout(form);
    layOutConfirmedPage(this, deviceControls_, settings_.namedSource(), page, maySetUp, QStringLiteral("确定"),
        QStringLiteral("取消"), [this] { confirm(); });
    // Runs last, once input_, standard_ and size_ exist, to fill them and set the device gating.
    refill();
}

void DshowSettingsDialog::refill()
{
    fill(input_, settings_.inputs(), settings_.inputIndex());
    fill(standard_, settings_.standards(), settings_.standardIndex());
    fill(size_, settings_.sizes(), settings_.sizeIndex());
    deviceControls_.update();
    // Runs after deviceControls_.update(), so a device that reports no standards gets an empty,
    // disabled list even while it is open.
    standard_->setEnabled(standard_->count() > 0);
}

void DshowSettingsDialog::showQuality()
{
    // Runs modally on the stack with the same layer and right, and is destroyed when exec returns.
    VideoQualityDialog(settings_.layer(), maySetUp_, this).exec();
}

void DshowSettingsDialog::confirm()
{
    // After an Error the message box has already been shown and the dialog stays open for another
    // try.
    if (runReported(this, [this] { settings_.confirm(delay_->text()); }))
        accept();
}

}  // namespace rezori
