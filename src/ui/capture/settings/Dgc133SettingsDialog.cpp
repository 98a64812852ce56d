/*
 * Builds the DGC133 video-settings window: a page of card commands and options placed between the
 * closed-device note from DeviceControls and a close button. Each check box and aspect change is
 * stored in Dgc133VideoSettings at once, wrapped so that a thrown Error is shown in a message box.
 * The whole page follows maySetUp, while the close button, which simply accepts, stays usable
 * either way.
 */
#include "ui/capture/settings/Dgc133SettingsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rezori {

Dgc133SettingsDialog::Dgc133SettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
    : QDialog(parent), settings_(layer), deviceControls_(settings_.picture(), this)
{
    setObjectName(QStringLiteral("Dgc133SettingsDialog"));
    setWindowTitle(QStringLiteral("视频设置_DGC133"));
    setModal(true);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("VideoPage"));
    // Drops runReported's result, because each change is stored by itself and there is no later
    // confirm step that depends on it.
    auto report = [this](const std::function<void()>& command) { runReported(this, command); };

    auto* recording = new QGroupBox(QStringLiteral("录像"), page);
    auto* recordingForm = new QFormLayout(recording);
    recordingForm->addRow(QStringLiteral("录像设备:"), recordingField(recording));
    recordingForm->addRow(QStringLiteral("录像配置:"), recordingField(recording));

    auto* reset = namedButton(QStringLiteral("重置视频卡"), "Btn_ResetCard", page);
    connect(reset, &QPushButton::clicked, this, [this] {
        settings_.resetCard();
        // Re-reads isDeviceOpen() after the reset so the note matches the card's new state.
        deviceControls_.update();
    });
    auto* cardStill
        = namedCheckBox(QStringLiteral("使用内部函数采集图像"), "CB_UseNeiFunc", settings_.usesCardStill(), page);
    connect(cardStill, &QCheckBox::toggled, this,
        [this, report](bool on) { report([&] { settings_.setUsesCardStill(on); }); });
    auto* log = namedCheckBox(QStringLiteral("采集图像时启用日志!"), "CB_CapLog", settings_.logsStills(), page);
    connect(log, &QCheckBox::toggled, this, [this, report](bool on) { report([&] { settings_.setLogsStills(on); }); });
    QGroupBox* aspect = aspectRatioBox(
        QStringLiteral("显示比例"), QLatin1Char('/'), settings_.panelAspect(),
        [this, report](int index) { report([&] { settings_.storePanelAspect(index); }); }, page);

    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(recording);
    pageColumn->addWidget(reset, 0, Qt::AlignLeft);
    pageColumn->addWidget(cardStill);
    pageColumn->addWidget(log);
    pageColumn->addWidget(aspect);
    page->setEnabled(maySetUp);

    auto* close = namedButton(QStringLiteral("关闭"), "Btn_Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* column = new QVBoxLayout(this);
    column->addWidget(deviceControls_.note());
    column->addWidget(page);
    column->addWidget(close, 0, Qt::AlignRight);
    // No controls are registered with deviceControls_ in this dialog, so this only shows or hides
    // the note once everything is laid out.
    deviceControls_.update();
}

}  // namespace rezori
