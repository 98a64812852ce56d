#pragma once

#include "record/RoomTargets.h"

namespace rezori {

class Connection;
class PathMap;
struct TSavePath;

// Removes the examinations a room created and never used: on the given days,
// unnamed (empty, NULL or holding "未命名"), never printed, held by nobody,
// without findings and without a captured image on disk. Other rooms' rows
// and anything with content are never touched.
class EmptyExaminations {
public:
    EmptyExaminations(const Connection& connection, const PathMap& paths, const TSavePath& roots)
        : connection_(connection), paths_(paths), roots_(roots)
    {
    }

    // Returns how many rows were deleted.
    int deleteFrom(const QString& room, const DayRange& days) const;

private:
    const Connection& connection_;
    const PathMap& paths_;
    const TSavePath& roots_;
};

}  // namespace rezori
