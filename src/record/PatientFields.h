#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace rezori {

// The entry fields of the open examination as the patient page shows them
// (texts as typed), between the page and the examination row.
struct PatientFields {
    QString number;              // 超声号, patient_cs_id → csid
    QString name;                // patient_cs_name → name
    QString sex;                 // patient_cs_sex → sex
    QString age;                 // patient_cs_age → age
    QString ageUnit;             // patient_cs_ageunit → ageunit
    int numberKindIndex = 0;     // LblCbx_numclass position: 0 门诊号, 1 住院号, 2 体检号, 3 就诊卡, 4 绿色通道
    QString numberKind;          // LblCbx_numclass text
    QString patientNumber;       // patient_cs_zhuyuanno → menzhennum / zhuyuannum / tiJianNum
    QString source;              // patient_cs_psource → patientsource
    QString department;          // patient_cs_sjkeshi → songjianpart
    QString requestingDoctor;    // patient_cs_sqdoc → shenqingdoc
    QString bed;                 // bednum
    QString ward;                // BingQu
    QString visitCard;           // JZCardNo
    QString examiningDoctor;     // jianchadoc
    QString reportingDoctor;     // baogaodoc
    QString reviewingDoctor;     // shenhedoc
    QString consultingDoctor;    // HuiZhenDoc
    QString clinicalDiagnosis;   // linchuanzhenduan
    QString auxiliaryDiagnosis;  // fuzhuzhenduan
    QString device;              // shebeixinghao
    QString marker;              // yinyangxing
    QDateTime examinationDate;   // baogaoriqi
    QString partCount;           // partnum
    QString parts;               // jianchapart
    QString fee;                 // money
    QString maritalState;        // hunfou
    QString pregnancies;         // yunci
    QString births;              // canci
    QString gestationWeeks;      // yunqiz
    QString gestationDays;       // yunqit
    QDate lastMenstrualPeriod;   // yuejingmoqi
    QString telephone;           // telnum
    QString address;             // dizhi
    QString socialInsurance;     // shebalhao
    QString idCard;              // idCard
    QString patientId;           // Ris_PatientId
    QString hisNumber;           // PatientHISnum
    QString hisItem;             // HisItemId
    QString requestId;           // hbsqdguid
    // Chosen in the parts window; kept in the examination's JcResult record.
    QString examClass;           // exam_dalei → JCDaLei
    QString examMethod;          // exam_Method → jcMethod
    QString examRoute;           // exam_tujing → jcTuJing
    QString examItemName;        // exam_ItemName → ItemName
    QString probeModel;          // TanTouXingHao
    QString probeFrequency;      // TanTouRate
    QString imageQuality;        // ImgQuality
    QString bodyShape;           // TiXing
    QString birthPermit;         // ZhunShengZhengNo
    bool followUp = false;       // BSuiFang
    bool repeatExamination = false;  // "重复检查", shown only

    friend bool operator==(const PatientFields&, const PatientFields&) = default;
};

// The number kinds of the selector, by position.
inline constexpr const char* kNumberKinds[] = {"门诊号", "住院号", "体检号", "就诊卡", "绿色通道"};

}  // namespace rezori
