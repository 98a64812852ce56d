#pragma once

#include "record/RoomTargets.h"

#include <QString>
#include <optional>

namespace rezori {

class ExaminationRecord;

// The open examination as this room sees it: the record, who else holds the
// examination, and the room's capture and write targets as last read from
// the database. The panes, the capture destination and the lock all read the
// same state, read once per refresh.
class ExaminationRoom {
public:
    struct State {
        std::optional<QString> holder;
        std::optional<RoomTarget> captureTarget;
        std::optional<RoomTarget> writeTarget;
    };

    void attach(ExaminationRecord* record);
    ExaminationRecord* record() const { return record_; }
    bool examinationOpen() const;

    // Reads the holder and the targets again; a database failure is logged
    // and leaves them empty.
    const State& refresh();
    const State& state() const { return state_; }

    // The capture pane: "采集: <name>  共 N 幅" for the room's capture target
    // with its images counted on disk, or "采集: 无". The open examination is
    // named as typed on screen (`openName`), saved or not.
    QString capturePaneText(const QString& openName) const;

private:
    ExaminationRecord* record_ = nullptr;
    State state_;
};

}  // namespace rezori
