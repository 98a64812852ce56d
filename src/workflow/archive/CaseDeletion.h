#pragma once

#include <QString>

namespace rezori {

class ExaminationRecord;

// What "删除" did: the row is gone (and with it the background list's rows),
// or why it stays; a folder that could not be deleted is reported after the
// row is gone.
struct CaseDeletionResult {
    bool deleted = false;
    QString refusal;
    QString folderFailure;
};

// Deletes a found examination: never one a room marks as its capture or write
// target, one another user holds, or the one open in this window. The rows go
// first, in one transaction; then the image folder, only when the row names
// a folder strictly below the local image root.
CaseDeletionResult deleteCase(ExaminationRecord& record, int id);

}  // namespace rezori
