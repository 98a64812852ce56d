#pragma once

#include "record/ExaminationRecord.h"

namespace rezori {

// The four modes of "新病例", in the order of its radio group.
enum class NewExaminationMode {
    CaptureAndWrite = 0,  // "写报告+采集图像"
    WriteOnly = 1,  // "仅写报告"
    CaptureOnly = 2,  // "仅采集图像"
    RecordOnly = 3,  // "仅增加记录不采集、不写报告"
};

// Where the main window goes after a mode's examination exists.
enum class PageAfterNew { Findings, TodayList };

PageAfterNew pageAfter(NewExaminationMode mode);

// "确定" of "新病例". Modes 0 and 1 open a new examination through the
// record's commands and save the typed patient into it; modes 2 and 3 add
// a row for the patient (2 as the room's capture target) and leave the open
// examination as it is. False when refused or failed (the user was told).
bool createNewExamination(
    ExaminationRecord& record, RecordView& view, NewExaminationMode mode, const TypedPatient& patient);

// The number "新病例" shows: the next one of the station's number format.
// The examination gets its number when it is created, which is this one
// unless another examination took it meanwhile.
QString nextExaminationNumber(TSystemParams& params, const QDateTime& now);

}  // namespace rezori
