/*
 * Builds the situation that capture routing decides on from the settings, the strip, background
 * capture, the background list window and the open examination as the room last read it. The two
 * folder queries pass straight through, and the list's folder-or-refusal pair becomes the
 * destination's row folder.
 */
#include "workflow/capture/ExaminationCaptureDestination.h"

#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "core/config/SystemParams.h"
#include "record/ExaminationRecord.h"
#include "workflow/ExaminationRoom.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/capture/BackgroundList.h"

namespace rezori {

CaptureSituation ExaminationCaptureDestination::situation() const
{
    CaptureSituation situation;
    situation.stripCount = content_.stripImageCount();
    situation.stripCapacity = content_.strip().capacity();
    situation.toBackgroundWindow = readBool(params_, keys::FootSwitchToBackground);
    situation.splitMode = readBool(params_, keys::CaptureReportSplit);
    situation.backgroundCapture = background_.isOn();
    situation.backgroundWindowOpen = list_.isOpen();
    situation.backgroundWindowCanCapture = list_.canCapture();

    // With no examination open, only the strip and background fields are filled; captureEnabled,
    // locked and the examination fields keep their defaults.
    if (!room_.examinationOpen())
        return situation;
    const ExaminationRecord& record = *room_.record();
    const OpenExamination& examination = record.examination();
    const ExaminationRoom::State& state = room_.state();
    situation.captureEnabled = true;
    // Locked whenever the room's state names a holder, whatever that holder is.
    situation.locked = state.holder.has_value();
    situation.examinationNumber = examination.number;
    situation.examinationFolder = examination.imageFolder;
    if (state.captureTarget) {
        const QString folder = record.targetFolder(*state.captureTarget);
        // A split-mode target whose folder comes back empty sets no capture patient.
        if (!folder.isEmpty())
            situation.capturePatient = CapturePatient {state.captureTarget->csid, state.captureTarget->name, folder};
    }
    return situation;
}

}  // namespace rezori

namespace rezori {

std::optional<QString> ExaminationCaptureDestination::backgroundEntryFolder()
{
    return background_.captureFolder();
}

CaptureDestination::RowFolder ExaminationCaptureDestination::backgroundRowFolder()
{
    const BackgroundList::CaptureFolder folder = list_.captureFolder();
    return {folder.folder, folder.refusal};
}

}  // namespace rezori
