#include "ui/capture/ExaminationCaptureDestination.h"

#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "core/config/SystemParams.h"
#include "record/ExaminationRecord.h"
#include "ui/record/RecordCommands.h"

namespace rezori {

CaptureSituation ExaminationCaptureDestination::situation() const
{
    CaptureSituation situation;
    situation.stripCount = content_.stripImageCount();
    situation.stripCapacity = content_.strip().capacity();
    situation.toBackgroundWindow = readBool(params_, keys::FootSwitchToBackground);
    situation.splitMode = readBool(params_, keys::CaptureReportSplit);

    const ExaminationRecord* record = record_.record();
    if (!record || !record->examination().isOpen())
        return situation;
    const OpenExamination& examination = record->examination();
    const RecordCommands::RoomState& room = record_.roomState();
    situation.captureEnabled = true;
    situation.locked = room.holder.has_value();
    situation.examinationNumber = examination.number;
    situation.examinationFolder = examination.imageFolder;
    if (room.captureTarget) {
        const QString folder = record->targetFolder(*room.captureTarget);
        if (!folder.isEmpty())
            situation.capturePatient = CapturePatient {room.captureTarget->csid, room.captureTarget->name, folder};
    }
    return situation;
}

}  // namespace rezori
