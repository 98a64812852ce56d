#pragma once

#include "capture/still/CaptureDestination.h"

namespace rezori {

class ExaminationRoom;
class StripAndSlots;
class TSystemParams;

// Where the main window's captures go: the open examination and its strip,
// the room's capture target in split mode, and the lock, as the room last
// read them. The background list window and its entries come with
// background capture; until then neither is ever open.
class ExaminationCaptureDestination : public CaptureDestination {
public:
    ExaminationCaptureDestination(TSystemParams& params, const ExaminationRoom& room, const StripAndSlots& content)
        : params_(params), room_(room), content_(content)
    {
    }

    CaptureSituation situation() const override;
    std::optional<QString> backgroundEntryFolder() override { return std::nullopt; }

private:
    TSystemParams& params_;
    const ExaminationRoom& room_;
    const StripAndSlots& content_;
};

}  // namespace rezori
