#pragma once

#include "capture/still/CaptureDestination.h"

namespace rezori {

class BackgroundCapture;
class BackgroundList;
class ExaminationRoom;
class StripAndSlots;
class TSystemParams;

// Where the main window's captures go: the open examination and its strip,
// the room's capture target in split mode, and the lock, as the room last
// read them; the current background entry while background capture is on;
// the background list window's chosen row while that window is open.
class ExaminationCaptureDestination : public CaptureDestination {
public:
    ExaminationCaptureDestination(TSystemParams& params, const ExaminationRoom& room, const StripAndSlots& content,
        BackgroundCapture& background, BackgroundList& list)
        : params_(params), room_(room), content_(content), background_(background), list_(list)
    {
    }

    CaptureSituation situation() const override;
    std::optional<QString> backgroundEntryFolder() override;
    RowFolder backgroundRowFolder() override;

private:
    TSystemParams& params_;
    const ExaminationRoom& room_;
    const StripAndSlots& content_;
    BackgroundCapture& background_;
    BackgroundList& list_;
};

}  // namespace rezori
