/*
 * Builds the VT-133 settings dialog from a page and a close button. The page holds a picture group
 * from kPictureRows, an aspect ratio box and a record size row, and each choice is stored through
 * settings_ at once. Errors from storing go through runReported to a message box. The page is
 * disabled without the right, and a local DeviceControls sets the device note once.
 */
#include "ui/capture/settings/Vt133SettingsDialog.h"

#include "ui/capture/settings/SettingsWidgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace rezori {

namespace {

// Only brightness can be changed in this window; contrast, hue and saturation show the device's
// values without changing them.
constexpr PictureAdjustGroup::Row kPictureRows[] = {
    {PictureProperty::Brightness, PictureSlider::Mode::Adjustable},
    {PictureProperty::Contrast, PictureSlider::Mode::ShowOnly},
    {PictureProperty::Hue, PictureSlider::Mode::ShowOnly},
    {PictureProperty::Saturation, PictureSlider::Mode::ShowOnly},
};

}  // namespace

Vt133SettingsDialog::Vt133SettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent)
    : QDialog(parent), settings_(layer)
{
    setObjectName(QStringLiteral("Vt133SettingsDialog"));
    setWindowTitle(QStringLiteral("视频设置vt133"));
    setModal(true);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("VideoPage"));
    // Wraps runReported for the lambdas below and drops its success flag; a failed store only
    // shows its message box.
    auto report = [this](const std::function<void()>& command) { runReported(this, command); };

    auto* pictureBox = new PictureAdjustGroup(settings_.picture(), kPictureRows, page);

    // Ratios use '/' as separator, and the stored panelAspect picks the checked button; its id
    // 0..2 is passed straight to storePanelAspect.
    QGroupBox* aspect = aspectRatioBox(
        QStringLiteral("显示比例"), QLatin1Char('/'), settings_.panelAspect(),
        [this, report](int index) { report([&] { settings_.storePanelAspect(index); }); }, page);

    auto* recordBox = new QGroupBox(QStringLiteral("录像大小"), page);
    recordBox->setObjectName(QStringLiteral("GB_RecordSize"));
    QStringList recordSizes;
    // Button ids follow the order of kRecordSizeNames, so the id clicked is the index handed to
    // chooseRecordSize.
    for (const char* name : Vt133VideoSettings::kRecordSizeNames)
        recordSizes.append(QString::fromUtf8(name));
    QButtonGroup* recordSize = radioButtons(recordSizes, QStringLiteral("RB_RecordSize"), recordBox);
    auto* recordRow = new QHBoxLayout(recordBox);
    for (QAbstractButton* button : recordSize->buttons())
        recordRow->addWidget(button);
    // button() returns null when the stored record size is not a valid id, and then no button is
    // checked.
    if (QAbstractButton* button = recordSize->button(settings_.recordSize()))
        button->setChecked(true);
    // The inner lambda captures by reference, which works because runReported calls it at once,
    // while index is still in scope.
    connect(recordSize, &QButtonGroup::idClicked, this,
        [this, report](int index) { report([&] { settings_.chooseRecordSize(index); }); });

    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(pictureBox);
    pageColumn->addWidget(aspect);
    pageColumn->addWidget(recordBox);
    // Disabling the page disables all three groups at once, while the close button sits outside
    // the page and stays usable.
    page->setEnabled(maySetUp);

    auto* close = namedButton(QStringLiteral("关闭"), "Btn_Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* column = new QVBoxLayout(this);
    DeviceControls note(settings_.picture(), this);
    note.update();
    column->addWidget(note.note());
    column->addWidget(page);
    column->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace rezori
