/*
 * Holds the found-cases list's visible columns in one static table and hands it out as a span, so
 * every caller sees the same order without a copy.
 */
#include "archive/CaseColumns.h"

namespace rezori {

namespace {

// Entries without a kind stay Text; baogaoriqi alone is DateTime, and money and PrintedCount are
// Number.
constexpr CaseColumn kColumns[] = {
    {"csid", "超声号"},
    {"name", "姓名"},
    {"sex", "性别"},
    {"age", "年龄"},
    {"ageunit", "年龄单位"},
    {"patientsource", "病人来源"},
    {"songjianpart", "送检科室"},
    {"shenqingdoc", "申请医生"},
    {"bednum", "床号"},
    {"zhuyuannum", "住院号"},
    {"menzhennum", "门诊号"},
    {"jianchapart", "检查部位"},
    {"baogaoriqi", "检查日期", CaseColumnKind::DateTime},
    {"jianchadoc", "检查医生"},
    {"baogaodoc", "报告医生"},
    {"HuiZhenDoc", "会诊医生"},
    {"linchuanzhenduan", "临床诊断"},
    {"jianchajielun", "诊断结论"},
    {"yinyangxing", "阴/阳性"},
    {"money", "收费", CaseColumnKind::Number},
    {"PrintedCount", "打印次数", CaseColumnKind::Number},
    {"WorkRoomName", "诊室"},
    {"shebeixinghao", "设备型号"},
    {"Ris_PatientId", "PatientID"},
};

}  // namespace

std::span<const CaseColumn> caseColumns()
{
    return kColumns;
}

}  // namespace rezori
