#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace rezori {

// A criterion of the case search: its tick and the value typed or chosen.
struct TickedValue {
    bool ticked = false;
    QString value;
};

enum class CaseRelation { And, Or };  // "并且", "或者"
enum class CaseOrder { Ascending, Descending };  // "升序", "降序"
enum class PrintFilter { Printed, Unprinted, All };  // "已打印", "未打印", "全部"
enum class ScanFilter { Scanned, Unscanned };  // "已扫描", "未扫描"

// What the window "病案管理" asks for: every criterion with its tick, the
// relation between the ticked ones, the stations, and the filters every row
// must meet.
struct CaseSearchCriteria {
    TickedValue patientId;  // Ris_PatientId
    TickedValue csid;
    TickedValue name;
    TickedValue sex;
    bool ageTicked = false;
    int ageMin = 0;
    int ageMax = 0;
    TickedValue department;  // songjianpart, "送检科室"
    TickedValue patientSource;
    TickedValue bed;
    TickedValue inpatientNumber;  // zhuyuannum, "门/住 号"
    TickedValue birthPermit;  // ZhunShengZhengNo
    TickedValue healthCheckNumber;  // tiJianNum
    TickedValue address;  // dizhi
    TickedValue requestingDoctor;  // shenqingdoc
    TickedValue examiningDoctor;  // jianchadoc
    TickedValue reportingDoctor;  // baogaodoc
    TickedValue consultingDoctor;  // HuiZhenDoc
    TickedValue part;  // jianchapart
    TickedValue clinicalDiagnosis;  // linchuanzhenduan
    TickedValue conclusion;  // jianchajielun, words separated by blanks
    bool requestFormTicked = false;
    ScanFilter requestForm = ScanFilter::Scanned;
    bool datesTicked = false;
    QDateTime from;
    QDateTime to;
    bool positiveTicked = false;
    QString positive;  // "阳性" or "阴性"
    bool followUp = false;  // "随访"
    PrintFilter printed = PrintFilter::All;
    CaseRelation relation = CaseRelation::And;
    CaseOrder order = CaseOrder::Ascending;
    // The chosen station, or every station of the room filter.
    bool allStations = false;
    QString station;
};

}  // namespace rezori
