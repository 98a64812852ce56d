/*
 * Builds a modal dialog with one slider for each picture property, each in the mode that adds "自动"
 * and "默认", and a close button under them. The dialog owns its own PictureSettings built from the
 * layer, and every slider reads and sets values through it. The DeviceControls object is local and
 * updated once here, so the note shows the device state as it was when the dialog was built.
 */
#include "ui/capture/settings/VideoQualityDialog.h"

#include "ui/capture/settings/SettingsWidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

VideoQualityDialog::VideoQualityDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
    : QDialog(parent), picture_(layer)
{
    setObjectName(QStringLiteral("VideoQualityDialog"));
    setWindowTitle(QStringLiteral("视频质量"));
    setModal(true);
    auto* values = new QGroupBox(QStringLiteral("视频质量"), this);
    values->setObjectName(QStringLiteral("GB_Quality"));
    auto* rows = new QVBoxLayout(values);
    for (const PicturePropertyInfo& info : pictureProperties())
        rows->addWidget(new PictureSlider(picture_, info.property, PictureSlider::Mode::WithAutoAndDefault, values));
    // Without the right, the whole group is disabled, sliders and their auto and default controls
    // alike, while the close button stays enabled.
    values->setEnabled(maySetUp);

    auto* close = namedButton(QStringLiteral("关闭"), "Btn_Close", this);
    // Closing accepts, because each slider sets the device value as it moves and leaves nothing to
    // confirm.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* column = new QVBoxLayout(this);
    DeviceControls note(picture_, this);
    note.update();
    column->addWidget(note.note());
    column->addWidget(values);
    column->addLayout(buttons);
}

}  // namespace rezori
