#pragma once

#include "capture/settings/CardSettings.h"

#include <QSize>
#include <optional>

namespace rezori {

// The VT-220/230/330 card's window "视频设置": input port, standard, frame
// size, stretching, interlaced display, the four picture values and
// sharpness. Port and interlaced display are stored at once; standard,
// size, picture values and sharpness act on the card at once and are stored
// by save() ("保存").
class VtVideoSettings : public CardSettings {
public:
    explicit VtVideoSettings(CaptureDeviceLayer& layer);

    // The port the card shows ("DefaultVideoinputPort" numbering: 0 AV1,
    // 1 AV2, 2 S-Video); the stored one while the card is not open.
    int port() const;
    // Stores the port and applies the card's settings again with it; the
    // window's unsaved choices stay on the card.
    void choosePort(int port);

    // Index into vtStandards().
    int standard() const { return standard_; }
    void chooseStandard(int index);

    // The chosen entry of vtWindowSizes(), or "W X H" of a stored size the
    // list lacks.
    QString sizeText() const { return sizeText_; }
    // Sets the card to the entry's size (720 × 576 for a text not in the
    // list) and lays the panel out one pixel larger.
    void chooseSize(const QString& text);

    // "直接写屏": the picture stretched to the panel.
    bool stretches() const;
    void setStretches(bool stretch);

    // "隔行显示": stored at once; the card is opened again with it.
    bool interlaced() const;
    void setInterlaced(bool interlaced);

    // "录像压缩" "MPEG4".
    bool recordsMpeg4() const { return mpeg4_; }
    void setRecordsMpeg4(bool mpeg4) { mpeg4_ = mpeg4; }

    // 0..40, as stored in "VT_I_SharpValue".
    int sharpness() const { return sharpness_; }
    void setSharpness(int value);

    // "默认": the card's own defaults for the four picture values; the port
    // the card shows is stored.
    void restoreDefaults();
    // "保存": standard, the four picture values the card holds, the size,
    // MPEG4, stretching and sharpness, then config.xml.
    void save();

private:
    void applyStandard();
    void applySharpness();
    void applySize(QSize size);
    void reapplyKeepingChoices();

    int standard_ = 0;
    QString sizeText_;
    std::optional<QSize> chosenSize_;
    bool mpeg4_ = false;
    int sharpness_ = 0;
};

}  // namespace rezori
