#pragma once

#include <QString>

namespace rezori {

class ExaminationRecord;

// Opens a found examination for work in this room, unless another room
// marks it as its capture or write target: then the refusal says which room
// and since when. False `opened` with an empty refusal: the record said why.
struct CaseOpening {
    bool opened = false;
    QString refusal;
};

CaseOpening openCase(ExaminationRecord& record, int id, const QString& csid);

}  // namespace rezori
