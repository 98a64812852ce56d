#pragma once

#include <QString>
#include <optional>

namespace rezori {

class ExaminationRecord;

// The three kinds of "呼叫到达" and of "创建新记录-…".
enum class ArrivalKind {
    CaptureAndReport,  // "采集+报告": capture and write target, opened for writing
    Capture,  // "采图": capture target; the open examination stays
    Report,  // "报告": write target, opened for writing
};

// Turns a queue entry into an examination of this room: a new number and
// image folder, the patient row made from the entry by sp_HjTo_Patient,
// and the room's targets as the kind says.
class CallArrival {
public:
    struct Result {
        std::optional<int> examinationId;  // nullopt: nothing was created
        QString message;  // for the user; empty when the record already told
    };

    CallArrival(ExaminationRecord& record, int ownRoom) : record_(record), ownRoom_(ownRoom) { }

    // "呼叫到达": the entry is claimed (accepted by this room, call
    // finished) in the transaction that creates its examination, so two
    // clicks or two rooms never make two examinations of one entry.
    Result arrive(int entryId, ArrivalKind kind);
    // "创建新记录-…": another examination of an entry this room has
    // accepted; the entry's states stay.
    Result createAnother(int entryId, ArrivalKind kind);

private:
    Result create(int entryId, ArrivalKind kind, bool claim);

    ExaminationRecord& record_;
    int ownRoom_;
};

}  // namespace rezori
