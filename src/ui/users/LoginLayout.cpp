/*
 * Reads and writes the login window's layout file, matching widgets by object name. kControls
 * names each control's section and flags which optional keys apply. Applying reads each key with
 * the widget's current value as the default, so a missing key changes nothing. Saving first loads
 * the existing file so unlisted sections and keys survive, then writes each found control's
 * current state. Colours and font styles pass through VCL-style text and numbers via the shared
 * helpers.
 */
#include "ui/users/LoginLayout.h"

#include "core/text/IniFile.h"
#include "core/text/VclColor.h"
#include "core/text/VclFontStyle.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace rezori {

namespace {

// Bits are combined in LayoutControl::has; for example, Caption | Colour | Transparency is 7.
enum Has : unsigned { Caption = 1, Colour = 2, Transparency = 4, Visibility = 8 };

struct LayoutControl {
    // Both the widget's object name and its section name in the file.
    const char* name;
    unsigned has;
};

// The controls of the login window that the layout file places.
constexpr LayoutControl kControls[] = {
    {"L_CanPinName", Caption | Colour | Transparency},
    {"L_Ver", Caption | Colour | Transparency},
    {"L_VerEX", Caption | Colour | Transparency},
    {"L_GongHao", Colour | Transparency},
    {"L_userName", Colour | Transparency},
    {"Sb_PassWord", Transparency},
    {"usercombox", Colour},
    {"ghcombox", Colour},
    {"pwedit", Colour},
    {"Bevel_Line", Visibility},
    {"SB_OK", Transparency},
    {"SB_Exit", Transparency},
    {"SB_Reg", Transparency},
};

// Only labels and buttons carry text. Any other widget yields an empty string, which is also the
// caption default for it.
QString textOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    return {};
}

void setTextOf(QWidget& widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
}

// The form library's 0x00BBGGRR value of a colour.
quint32 vclColorOf(const QColor& colour)
{
    // For example, QColor(0x12, 0x34, 0x56) gives 0x560000 | 0x3400 | 0x12 = 0x00563412.
    return quint32(colour.blue()) << 16 | quint32(colour.green()) << 8 | quint32(colour.red());
}

QColor colourOf(const QString& text, const QColor& fallback)
{
    // Text that does not parse, or that maps to an invalid QColor, keeps the palette's current
    // colour.
    const std::optional<quint32> value = parseVclColor(text);
    if (!value)
        return fallback;
    const QColor colour = vclColorToQColor(*value);
    return colour.isValid() ? colour : fallback;
}

void applyControl(QWidget& widget, const IniFile& file, const LayoutControl& control)
{
    const QString section = QString::fromLatin1(control.name);
    // A control with no section keeps everything, including its position.
    if (!file.hasSection(section))
        return;
    if (control.has & Caption)
        setTextOf(widget, file.readString(section, QStringLiteral("caption"), textOf(widget)));
    widget.move(file.readInteger(section, QStringLiteral("Left"), widget.x()),
        file.readInteger(section, QStringLiteral("Top"), widget.y()));

    QFont font = widget.font();
    font.setFamily(file.readString(section, QStringLiteral("FontName"), font.family()));
    font.setPointSize(file.readInteger(section, QStringLiteral("FontSize"), font.pointSize()));
    // The default is the widget's own style text, so a missing FontStyles key parses back to the
    // same styles.
    applyVclFontStyles(font,
        parseVclFontStyles(
            file.readString(section, QStringLiteral("FontStyles"), vclFontStylesText(vclFontStylesOf(font)))));
    widget.setFont(font);

    QPalette palette = widget.palette();
    const QString fontColour = file.readString(section, QStringLiteral("FontColor"), QString());
    if (!fontColour.isEmpty()) {
        // Set in three roles so labels (WindowText), buttons (ButtonText) and edit fields (Text)
        // all follow FontColor.
        palette.setColor(QPalette::WindowText, colourOf(fontColour, palette.color(QPalette::WindowText)));
        palette.setColor(QPalette::ButtonText, colourOf(fontColour, palette.color(QPalette::ButtonText)));
        palette.setColor(QPalette::Text, colourOf(fontColour, palette.color(QPalette::Text)));
    }
    // Transparent defaults to true and is read only for controls flagged Transparency. Labels
    // therefore take Color only when the file says Transparent=false, while the combos and the
    // password field, which lack that flag, always take it.
    const bool transparent
        = (control.has & Transparency) && file.readBool(section, QStringLiteral("Transparent"), true);
    const QString background = file.readString(section, QStringLiteral("Color"), QString());
    if ((control.has & Colour) && !background.isEmpty() && !transparent) {
        palette.setColor(QPalette::Window, colourOf(background, palette.color(QPalette::Window)));
        palette.setColor(QPalette::Base, colourOf(background, palette.color(QPalette::Base)));
        // Without autoFillBackground, the widget would not paint the Window colour.
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
    if (control.has & Visibility)
        widget.setVisible(file.readBool(section, QStringLiteral("Visible"), true));
    // Labels are refitted after a caption or font change.
    if (qobject_cast<QLabel*>(&widget))
        widget.adjustSize();
}

}  // namespace

void applyLoginLayout(QWidget& form, const QString& fileName)
{
    const IniFile file = IniFile::load(fileName);
    for (const LayoutControl& control : kControls) {
        // Listed controls the form does not contain are skipped.
        if (auto* widget = form.findChild<QWidget*>(QString::fromLatin1(control.name)))
            applyControl(*widget, file, control);
    }
}

void saveLoginLayout(const QWidget& form, const QString& fileName)
{
    // Loading first keeps sections and keys this function does not write.
    IniFile file = IniFile::load(fileName);
    for (const LayoutControl& control : kControls) {
        const auto* widget = form.findChild<const QWidget*>(QString::fromLatin1(control.name));
        if (!widget)
            continue;
        const QString section = QString::fromLatin1(control.name);
        if (control.has & Caption)
            file.writeString(section, QStringLiteral("caption"), textOf(*widget));
        // Color and Transparent are never written, so their values in the file stay as they were.
        file.writeInteger(section, QStringLiteral("Top"), widget->y());
        file.writeInteger(section, QStringLiteral("Left"), widget->x());
        file.writeString(section, QStringLiteral("FontName"), widget->font().family());
        file.writeInteger(section, QStringLiteral("FontSize"), widget->font().pointSize());
        file.writeString(section, QStringLiteral("FontStyles"), vclFontStylesText(vclFontStylesOf(widget->font())));
        file.writeString(section, QStringLiteral("FontColor"),
            vclColorText(vclColorOf(widget->palette().color(QPalette::WindowText))));
        if (control.has & Visibility)
            file.writeBool(section, QStringLiteral("Visible"), widget->isVisibleTo(&form));
    }
    file.saveAs(fileName);
}

}  // namespace rezori
