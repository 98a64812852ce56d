#pragma once

#include "capture/still/CaptureDestination.h"

namespace rezori {

class BackgroundCapture;
class ExaminationRoom;
class StripAndSlots;
class TSystemParams;

// Where the main window's captures go: the open examination and its strip,
// the room's capture target in split mode, and the lock, as the room last
// read them; the current background entry while background capture is on.
class ExaminationCaptureDestination : public CaptureDestination {
public:
    ExaminationCaptureDestination(
        TSystemParams& params, const ExaminationRoom& room, const StripAndSlots& content, BackgroundCapture& background)
        : params_(params), room_(room), content_(content), background_(background)
    {
    }

    CaptureSituation situation() const override;
    std::optional<QString> backgroundEntryFolder() override;

private:
    TSystemParams& params_;
    const ExaminationRoom& room_;
    const StripAndSlots& content_;
    BackgroundCapture& background_;
};

}  // namespace rezori
