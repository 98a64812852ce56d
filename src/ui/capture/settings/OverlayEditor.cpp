/*
 * Edits one VideoOverlay inside a group box. The show flag, the optional text and the position
 * live only in widgets and are read back in overlay(). Font and colours go straight into the held
 * copy overlay_ through the standard Qt font and colour dialogs. Colours are stored as integers
 * with red in the low byte: vclColorToQColor converts them for display and vclColor converts them
 * back. showFont refreshes the preview label after each font or colour change.
 */
#include "ui/capture/settings/OverlayEditor.h"

#include "core/text/VclColor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace rezori {

namespace {

// Spin box upper bound: a stored coordinate above 4096 shows, and is read back, as 4096.
constexpr int kLargestPosition = 4096;
// 96 pixels per inch over 72 points per inch: a 12-point font becomes 16 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

quint32 vclColor(const QColor& color)
{
    // Packs red in the low byte and blue in bits 16–23; QColor(255, 128, 0) gives 0x0080FF.
    return quint32(color.blue()) << 16 | quint32(color.green()) << 8 | quint32(color.red());
}

QFont fontOf(const VideoOverlay& overlay)
{
    QFont font(overlay.faceName);
    // The stored height is used as a pixel size, raised to 1 when it is zero or negative; the
    // weight is clamped to QFont's 1–1000 range.
    font.setPixelSize(qMax(1, overlay.height));
    font.setWeight(QFont::Weight(qBound(1, overlay.weight, 1000)));
    font.setItalic(overlay.italic);
    font.setUnderline(overlay.underline);
    font.setStrikeOut(overlay.strikeOut);
    return font;
}

}  // namespace

OverlayEditor::OverlayEditor(const QString& title, Kind kind, const VideoOverlay& overlay, QWidget* parent)
    : QGroupBox(title, parent), overlay_(overlay)
{
    // The suffix keeps the object names apart when a text and a clock editor share one dialog.
    const QString suffix = kind == Kind::Text ? QStringLiteral("Text") : QStringLiteral("Clock");
    setObjectName(QStringLiteral("GB_Overlay") + suffix);
    show_ = new QCheckBox(QStringLiteral("显示"), this);
    show_->setObjectName(QStringLiteral("CB_Show") + suffix);
    show_->setChecked(overlay.show);
    x_ = new QSpinBox(this);
    y_ = new QSpinBox(this);
    for (QSpinBox* position : {x_, y_})
        position->setRange(0, kLargestPosition);
    x_->setValue(overlay.position.x());
    y_->setValue(overlay.position.y());
    font_ = new QLabel(this);
    auto* font = new QPushButton(QStringLiteral("字体..."), this);
    auto* textColor = new QPushButton(QStringLiteral("文字颜色..."), this);
    auto* background = new QPushButton(QStringLiteral("背景颜色..."), this);
    connect(font, &QPushButton::clicked, this, &OverlayEditor::chooseFont);
    connect(textColor, &QPushButton::clicked, this, [this] { chooseColor(&VideoOverlay::textColor); });
    connect(background, &QPushButton::clicked, this, [this] { chooseColor(&VideoOverlay::background); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(show_, 0, 0);
    // Only the text kind gets a line edit; for the clock text_ stays null, and overlay() keeps the
    // stored text.
    if (kind == Kind::Text) {
        text_ = new QLineEdit(overlay.text, this);
        text_->setObjectName(QStringLiteral("Edt_OverlayText"));
        grid->addWidget(text_, 0, 1, 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("X:"), this), 1, 0);
    grid->addWidget(x_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y:"), this), 1, 2);
    grid->addWidget(y_, 1, 3);
    grid->addWidget(font_, 2, 0, 1, 4);
    grid->addWidget(font, 3, 1);
    grid->addWidget(textColor, 3, 2);
    grid->addWidget(background, 3, 3);
    showFont();
}

VideoOverlay OverlayEditor::overlay() const
{
    // Starting from overlay_ keeps the font and colours chosen in the dialogs; the widget values
    // overwrite the rest.
    VideoOverlay edited = overlay_;
    edited.show = show_->isChecked();
    if (text_)
        edited.text = text_->text();
    edited.position = QPoint(x_->value(), y_->value());
    return edited;
}

void OverlayEditor::chooseFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, fontOf(overlay_), this, QStringLiteral("字体"));
    if (!chosen)
        return;
    overlay_.faceName = font.family();
    // Dialog fonts usually carry a point size and a pixelSize() of -1, so the height is converted
    // at the fixed 96/72 ratio instead.
    overlay_.height = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * kPixelsPerPoint);
    overlay_.weight = font.weight();
    overlay_.italic = font.italic();
    overlay_.underline = font.underline();
    overlay_.strikeOut = font.strikeOut();
    showFont();
}

void OverlayEditor::chooseColor(quint32 VideoOverlay::*color)
{
    // The pointer-to-member selects textColor or background; a cancelled dialog returns an invalid
    // colour, which changes nothing.
    const QColor chosen = QColorDialog::getColor(vclColorToQColor(overlay_.*color), this);
    if (!chosen.isValid())
        return;
    overlay_.*color = vclColor(chosen);
    showFont();
}

void OverlayEditor::showFont()
{
    // Shows face and pixel height in the overlay's own colours as a preview.
    font_->setText(QStringLiteral("%1 %2像素").arg(overlay_.faceName).arg(overlay_.height));
    font_->setStyleSheet(
        QStringLiteral("color: %1; background: %2")
            .arg(vclColorToQColor(overlay_.textColor).name(), vclColorToQColor(overlay_.background).name()));
}

}  // namespace rezori
