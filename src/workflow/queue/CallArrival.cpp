/*
 * Creates an examination of this room from a queue entry. arrive and createAnother both go through
 * create, and they differ only in what the record's insertion callback does. With a claim,
 * acceptArrival decides whether the insertion goes on, and its message becomes the refusal.
 * Without one, sp_HjTo_Patient builds the patient row and the callback always agrees. Once the
 * record gives back an id, the room's target is set from the kind.
 */
#include "workflow/queue/CallArrival.h"

#include "registration/queue/QueueArrival.h"
#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueueProcedures.h"

#include "core/users/LoginRights.h"
#include "record/ExaminationRecord.h"

namespace rezori {

CallArrival::Result CallArrival::arrive(int entryId, ArrivalKind kind)
{
    return create(entryId, kind, true);
}

CallArrival::Result CallArrival::createAnother(int entryId, ArrivalKind kind)
{
    return create(entryId, kind, false);
}

CallArrival::Result CallArrival::create(int entryId, ArrivalKind kind, bool claim)
{
    // A claim needs a known room. A negative ownRoom_ means the station's room was not found, so
    // nothing is created and the unknown-room message is returned.
    if (claim && ownRoom_ < 0)
        return {std::nullopt, unknownRoomMessage()};
    // "采图" and "报告" keep what was typed into the examination on screen
    // before the room's targets move.
    if (kind != ArrivalKind::CaptureAndReport && record_.examination().isOpen() && record_.save().unfinished())
        return {};

    const RecordEnvironment& environment = record_.environment();
    // These fields are filled before the insertion; accessionNumber and imagePath are known only
    // inside the callback, which completes the struct.
    ExaminationFromEntry examination;
    examination.entryId = entryId;
    examination.doctor = environment.login.name;
    examination.reportDoctor = record_.examination().rememberedReportingDoctor;
    examination.workRoomName = environment.room;
    examination.reportFormat = record_.reportFormat();

    QString refusal;
    const std::optional<int> id
        = record_.createExaminationInsertedBy([&](const QString& number, const QString& subPath) {
              examination.accessionNumber = number;
              examination.imagePath = subPath;
              if (!claim) {
                  // createAnother leaves the entry's queue states alone; only the patient row is
                  // made from the entry.
                  QueueProcedures::forConnection(environment.main)->sp_HjTo_Patient(examination);
                  return true;
              }
              // refusal takes the message even on success, but it is returned only when id is
              // empty.
              const ClaimResult claimed = acceptArrival(environment.main, ownRoom_, examination);
              refusal = claimed.message;
              return claimed.claimed;
          });
    // An empty id with an empty refusal reaches the caller as an empty message.
    if (!id)
        return {std::nullopt, refusal};

    using Target = ExaminationRecord::TargetCommand;
    // The kind picks the target: CaptureAndReport gives CaptureAndWrite, Capture gives Capture,
    // and Report gives Write.
    const Target target = kind == ArrivalKind::CaptureAndReport ? Target::CaptureAndWrite
                          : kind == ArrivalKind::Capture        ? Target::Capture
                                                                : Target::Write;
    record_.applyTargetCommand(target, *id);
    return {id, {}};
}

}  // namespace rezori
