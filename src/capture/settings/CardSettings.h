#pragma once

#include "capture/settings/PictureSettings.h"

#include <QString>

namespace rezori {

class CaptureDeviceLayer;
class TSystemParams;

// What the settings windows of all card kinds share: the device layer, its
// configuration, the device's picture values, and the video panel's aspect
// ratio. Methods that store a key save config.xml at once and throw Error
// when the file cannot be written; the value stays in effect for this run.
class CardSettings {
public:
    CaptureDeviceLayer& layer() const { return layer_; }
    TSystemParams& params() const;
    bool isDeviceOpen() const { return picture_.isDeviceOpen(); }
    PictureSettings& picture() { return picture_; }

    // The source the station's "Device" key names, which the layer opens in
    // place of the kind's own device choice; empty when it names none.
    QString namedSource() const;

    // "/config/Display" "Videopanel_W_h": 0 = 4:3, 1 = 16:9, 2 = 16:10.
    int panelAspect() const;
    // Stores the ratio at once and lays the video panel out anew.
    void storePanelAspect(int aspectIndex);

protected:
    explicit CardSettings(CaptureDeviceLayer& layer);
    ~CardSettings() = default;

    // The device while it is open, otherwise nullptr.
    VideoDevice* openDevice() const;
    void saveConfig() const;
    // Hands the layout the panel size the stored keys give.
    void layOutPanel() const;

private:
    CaptureDeviceLayer& layer_;
    PictureSettings picture_;
};

}  // namespace rezori
