/*
 * Declares the main database's examination-side tables and the views over them, and appends both
 * to a Schema. Tables come first: the patient table, users and roles, site parameters, rooms,
 * storage roots, two dictionaries, the daily queue list, received images, results and
 * registrations. The views vusermanger, vDengJi, vSqdPath and v_ScanSQD follow. Each view's SELECT
 * text and its column-name list are built from the same constant arrays, so their columns stay in
 * one order. The view texts live in function-static strings, so they outlive the call.
 */
#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

#include <span>
#include <string>

namespace rezori::schema {
namespace {

using enum Type;

// The user columns of vusermanger, ahead of the rights.
constexpr const char* userColumns[] = {"ID", "工号", "姓名", "类别", "密码", "SecondPwd"};

// One bit column of usis_role per right, in the order the rights record reads
// them from vusermanger.
constexpr const char* roleRights[] = {
    "B_DengJi",
    "B_DelRecord",
    "B_EditReport",
    "B_PrinttoPaper",
    "B_uptoPacs",
    "B_SysSetup",
    "B_EditOtherReport",
    "B_inAndOut",
    "B_EditReportOnPrintView",
    "B_ChangeJianChaDocNameOnEditEditReport",
    "B_ChangeSheHeDocNameOnEditEditReport",
    "B_CanPrintAfter7Day",
    "B_DisablReportAfterPrint",
    "B_EnablePrintNoName",
    "B_useGreenMethod",
    "B_EnableInputPname",
    "B_EnableEditMod",
    "B_HisFeeChange",
    "B_IsManger",
    "B_CanUseSecondPwd",
};

// Registrations as outside systems deliver them, in the column order of vDengJi.
const Column registrationColumns[] = {
    {"id", Identity},
    {"Accnu", NVarChar, 50},
    {"ksdm", NVarChar, 10},
    {"ksmc", NVarChar, 20},
    {"type", Int},
    {"HisItemCode", NVarChar, 4},
    {"HisItemName", NVarChar, 60},
    {"HisSQDNo", NVarChar, 20},
    {"brdm", NVarChar, 20},
    {"brxm", NVarChar, 30},
    {"sex", NVarChar, 2},
    {"Doctor", NVarChar, 50},
    {"CheckPart", NVarChar, 50},
    {"FullHisNo", NVarChar, 50},
    {"Age", NVarChar, 50},
    {"AgeUnit", NVarChar, 50},
    {"sq_keshi", NVarChar, 50},
    {"ZhuYuanHao", NVarChar, 50},
    {"Address", NVarChar, 50},
    {"idcardno", NVarChar, 50},
    {"sfzid", NVarChar, 50},
    {"sq_date", DateTime},
    {"DJ_date", DateTime},
    {"SQ_Item", NVarChar, 200},
    {"SQ_itemDM", NVarChar, 100},
    {"yu_date", DateTime},
    {"yy_time", DateTime},
    {"PatientID", NVarChar, 50},
    {"Did", Numeric18},
    {"ghhm", NVarChar, 6},
    {"ghsj", DateTime},
    {"thbz", Bit},
    {"ysdm", NVarChar, 10},
    {"ysxm", NVarChar, 20},
    {"clbz", Bit},
    {"fphm", NVarChar, 20},
    {"mark1", NVarChar, 1},
    {"mark2", NVarChar, 10},
    {"mark3", NVarChar, 20},
    {"mark4", NVarChar, 40},
    {"mark5", Int},
    {"mark6", Int},
    {"CmdTime", DateTime},
    {"RoomCode", NVarChar, 20},
    {"RoomName", NVarChar, 20},
    {"brxmpy", NVarChar, 50},
    {"doctorDM", NVarChar, 50},
    {"PatientFrom", NVarChar, 50},
    {"MoneyS", Money},
    {"Lczd", NVarChar, 200},
    {"lczz", NVarChar, 200},
    {"sq_ksdm", NVarChar, 50},
    {"sq_doctor", NVarChar, 50},
    {"menzhenhao", NVarChar, 10},
    {"TiJianHao", NVarChar, 50},
    {"BingQu", NVarChar, 50},
    {"Bed_Hao", NVarChar, 50},
    {"Phone", NVarChar, 50},
    {"BFenZhen", Bit},
    {"ybkh", NVarChar, 50},
    {"jzClass", NVarChar, 50},
    {"blCardid", NVarChar, 50},
    {"jzCardid", NVarChar, 50},
    {"FeiBie", NVarChar, 50},
    {"FeiBieDM", NVarChar, 50},
    {"jcDianDian", NChar, 10},
    {"TiaoMaCode", NVarChar, 50},
    {"JCState", Int},
    {"Modality", NVarChar, 50},
    {"TiZhong", NVarChar, 50},
    {"Expr1", NVarChar, 50},
    {"SqdImg", NVarChar, 300},
    {"SqdScaned", Bit},
};

// "a.x, a.y, …": a SELECT list that passes base columns through unchanged.
std::string selectList(const char* alias, std::span<const char* const> names)
{
    // Joins the alias and each name with a dot and separates the entries with ", ". For alias "d"
    // and names {"ID", "工号"} the result is "d.ID, d.工号"; an empty span gives an empty string.
    std::string list;
    for (const char* name : names) {
        // The separator goes in only before the second and later names, so the list has no leading
        // or trailing comma.
        if (!list.empty())
            list += ", ";
        list += alias;
        list += '.';
        list += name;
    }
    return list;
}

// Builds a new Table value on each call; addExaminationTables puts it first among the tables it
// appends. csid is unique across rows through ux_patient_csid, and the other indexes back the
// lookups named beside them.
Table patientTable()
{
    return {Database::Main, "patient",
        {
            {"id", Identity},
            {"csid", VarChar, 255},
            {"name", NVarChar, 255},
            {"sex", NVarChar, 255},
            {"age", NVarChar, 255},
            {"ageunit", NVarChar, 255},
            {"songjianpart", NVarChar, 255},
            {"patientsource", NVarChar, 255},
            {"bednum", NVarChar, 255},
            {"zhuyuannum", NVarChar, 255},
            {"menzhennum", NVarChar, 255},
            {"tiJianNum", NVarChar, 255},
            {"shenqingdoc", NVarChar, 255},
            {"linchuanzhenduan", NText},
            {"jianchadoc", NVarChar, 255},
            {"baogaodoc", NVarChar, 255},
            {"shenhedoc", NVarChar, 255},
            {"HuiZhenDoc", NVarChar, 50},
            {"jinchasuojian", NText},
            {"jianchajielun", NText},
            {"rtf_suoJian", NText},
            {"rtf_jieLun", NText},
            {"jianyi", NText},
            {"yinyangxing", NVarChar, 255},
            {"shebeixinghao", NVarChar, 255},
            {"baogaoriqi", DateTime},
            {"baogaoshijian", DateTime},
            {"jianchapart", NVarChar, 255},
            {"partnum", Int},
            {"suifang", NText},
            {"BSuiFang", Bit},
            {"money", Money},
            {"imageY", Bit},
            {"imagenum", Int},
            {"imagepath", NVarChar, 255},
            {"RecordPath", NVarChar, 300},
            {"cdrw", Bit},
            {"cdno", NVarChar, 255},
            {"rep_format", NVarChar, 255},
            {"lock", Bit},
            {"DOCuser", NVarChar, 50},
            {"dizhi", NVarChar, 255},
            {"telnum", NVarChar, 255},
            {"hunfou", NVarChar, 255},
            {"yunci", NVarChar, 255},
            {"canci", NVarChar, 255},
            {"yuejingmoqi", DateTime},
            {"yunqiz", NVarChar, 255},
            {"yunqit", NVarChar, 255},
            {"shebalhao", NVarChar, 255},
            {"idCard", NVarChar, 50},
            {"JZCardNo", NVarChar, 50},
            {"PatientHISnum", NVarChar, 255},
            {"HisItemId", NVarChar, 50},
            {"Ris_PatientId", NVarChar, 500},
            {"hbsqdguid", NVarChar, 50},
            {"minzu", NVarChar, 255},
            {"EnName", NVarChar, 100},
            {"jianchazhuangtai", Bit},
            {"liushuihao", Int},
            {"fuzhuzhenduan", NVarChar, 255},
            {"WorkRoomName", NVarChar, 50},
            {"WorkRoomClass", NVarChar, 50},
            {"State", Bit},
            {"ReportState", Bit},
            {"DoubleCheck", Bit},
            {"UPtoRis", Bit},
            {"UPtoTJ", Bit},
            {"UPtoEmr", Bit},
            {"UPToHis", Bit},
            {"UptoZJK", Bit},
            {"ImgUpLoadToCSServer", Bit},
            {"CeLiangGrid", NText},
            {"CeLiang_txt", NText},
            {"CeLiang_Rtf", NText},
            {"CEGridFileName_mod", NVarChar, 255},
            {"TanTouRate", NVarChar, 50},
            {"TanTouXingHao", NVarChar, 50},
            {"TiXing", NVarChar, 50},
            {"ImgQuality", NVarChar, 50},
            {"BingQu", NVarChar, 50},
            {"jBingQu", NVarChar, 50},
            {"ZhunShengZhengNo", NVarChar, 50},
            {"SQDScaned", Bit},
            {"SQDSubPath", NVarChar, 255},
            {"SQDImg", NVarChar, 255},
            {"sqdTag", NVarChar, 255},
            {"PrintedCount", Int},
            {"ExFieldBit0", Bit},
            {"ExFieldBit1", Bit},
            {"ExFieldBit2", Bit},
            {"ExFieldBit3", Bit},
            {"ExFieldBit4", Bit},
            {"ExFiedInt0", Int},
            {"ExFiedInt1", Int},
            {"ExFiedInt2", Int},
            {"ExFiedInt3", Int},
            {"ExFiedInt4", Int},
            {"ExFiedNvarchar0", NVarChar, 2000},
            {"ExFiedNvarchar1", NVarChar, 2000},
            {"ExFiedNvarchar2", NVarChar, 2000},
            {"ExFiedNvarchar3", NVarChar, 2000},
            {"ExFiedNvarchar4", NVarChar, 2000},
            {"capReportstatus", Int},
            {"WeriteReportStatus", Int},
            {"LastEditRoom", NVarChar, 50},
            {"LastEditDate", DateTime},
            {"DocGH", NVarChar, 20},
        },
        {
            {"ux_patient_csid", {"csid"}, true},
            {"ix_patient_baogaoriqi", {"baogaoriqi"}},
            // A room's list of a day: the room and the date range from one
            // index, in date order. With the room alone SQLite (which keeps
            // no statistics) picks it over the date and reads all of the
            // room's years of examinations.
            {"ix_patient_WorkRoomName", {"WorkRoomName", "baogaoriqi"}},
            {"ix_patient_LastEditRoom", {"LastEditRoom", "LastEditDate"}},
            {"ix_patient_name", {"name"}},
            // A new examination's image sub-path is drawn until no row
            // stores it.
            {"ix_patient_imagepath", {"imagepath"}},
            // The case search's number criteria compare for equality; its
            // csid criterion has the unique index.
            {"ix_patient_Ris_PatientId", {"Ris_PatientId"}},
            {"ix_patient_zhuyuannum", {"zhuyuannum"}},
            {"ix_patient_tiJianNum", {"tiJianNum"}},
            {"ix_patient_ZhunShengZhengNo", {"ZhunShengZhengNo"}},
            {"ix_patient_bednum", {"bednum"}},
        },
        // The case search's contains criteria on free text, and the name.
        {"name", "dizhi", "linchuanzhenduan", "jianchajielun"}};
}

// A drop-down's list of entries: a key and one text named like the table.
Table dictionary(Database database, const char* name)
{
    // The table and its text column both take the given name. For example,
    // dictionary(Database::Main, "设备型号") yields table 设备型号 with columns id (Identity) and 设备型号
    // (NVarChar 50). No index is declared.
    return {database, name, {{"id", Identity}, {name, NVarChar, 50}}};
}

}  // namespace

// Appends the tables before the views. Every table the views read (csdoctor, usis_role, DengJi,
// ExFieldItemLst, patient) is declared in this same call.
void addExaminationTables(Schema& schema)
{
    // Assembles usis_role's columns here: roleId and RoleName, then one Bit per entry of
    // roleRights in array order, which makes 22 columns for the 20 rights. A right added to
    // roleRights therefore becomes both a table column and, through userSelect, a view column.
    std::vector<Column> roleColumns {{"roleId", Int}, {"RoleName", NVarChar, 50}};
    for (const char* right : roleRights)
        roleColumns.push_back({right, Bit});

    // The braced list is appended in its written order after the tables the schema already holds.
    // roleColumns is moved in and is not read again. DengJi gets a copy of registrationColumns
    // because that array is needed again for the view names.
    schema.tables.insert(schema.tables.end(),
        {
            patientTable(),
            // Passwords hold Argon2id hash strings, hence the width.
            {Database::Main, "csdoctor",
                {
                    {"ID", Identity},
                    {"工号", Int},
                    {"姓名", NVarChar, 50},
                    {"密码", NVarChar, 255},
                    {"SecondPwd", NVarChar, 255},
                    {"类别", NVarChar, 50},
                    {"roleid", Int},
                    {"输入法", NVarChar, 100},
                    {"Bdisplay", Bit},
                    {"displayIndex", Int},
                    {"Logined", Bit},
                },
                {{"ux_csdoctor_工号", {"工号"}, true}}},
            {Database::Main, "usis_role", std::move(roleColumns)},
            // Values hold statement texts, select lists, addresses and folders.
            {Database::Main, "ExFieldItemLst",
                {
                    {"ExFieldName", NVarChar, 100},
                    {"ExFieldItemValues", NVarChar, 4000},
                    {"ExFieldItemName", NVarChar, 100},
                },
                {{"ux_ExFieldItemLst_ExFieldName", {"ExFieldName"}, true}}},
            {Database::Main, "shenqingdoc", {{"科室名称", NVarChar, 20}, {"姓名", NVarChar, 20}}},
            // Also the queue's "workroom": a station's room and its queue room.
            {Database::Main, "WorkRoom", {{"WorkRoomName", NVarChar, 50}, {"roomid", Int}}},
            // The roots are folder paths, wider than the default text width.
            {Database::Main, "ServerImagePath",
                {
                    {"ServerName", NVarChar, 20},
                    {"ImagePath", NVarChar, 255},
                    {"localImagePath", NVarChar, 255},
                },
                {{"ix_ServerImagePath_ServerName", {"ServerName"}}}},
            dictionary(Database::Main, "辅助诊断"),
            dictionary(Database::Main, "设备型号"),
            {Database::Main, "当日队列表",
                {
                    {"lid", Identity},
                    {"超声号", NVarChar, 50},
                    {"当日流水号", NVarChar, 50},
                    {"预约登记号", NVarChar, 50},
                    {"排号状态", NVarChar, 50},
                    {"后台采集", Bit},
                    {"姓名", NVarChar, 50},
                    {"性别", NVarChar, 50},
                    {"已采图像", Int},
                    {"检查时间", DateTime},
                    {"登记时间", DateTime},
                    {"预约时间", DateTime},
                    {"id", Int},
                    {"Reported", Bit},
                    // A full folder path: wider than the Windows database's 50.
                    {"图像路径", NVarChar, 255},
                    {"WorkRoomName", Char, 10},
                }},
            {Database::Main, "ReceivedImg",
                {
                    {"ID", Identity},
                    {"PatientID", NVarChar, 100},
                    {"name", NVarChar, 50},
                    {"sex", NVarChar, 10},
                    {"ExamDateTime", DateTime},
                    {"ImgPath", NVarChar, 100},
                    {"Readed", Bit},
                    {"StudyUID", NVarChar, 500},
                    {"WorkRoomName", NVarChar, 50},
                }},
            {Database::Main, "JcResult",
                {
                    {"Rid", Identity},
                    {"csid", NVarChar, 50},
                    {"jcMethod", NVarChar, 50},
                    {"jcBuWei", NVarChar, 150},
                    {"JCDaLei", NVarChar, 50},
                    {"jcTuJing", NVarChar, 50},
                    {"ImgQuality", NVarChar, 50},
                    {"JCSuoJian", NVarChar, 4000},
                    {"jcJieLun", NVarChar, 4000},
                    {"JcJianYi", NVarChar, 4000},
                    {"ReportState", Bit},
                    {"State", Bit},
                    {"UpToRis", Bit},
                    {"ItemName", NVarChar, 100},
                    {"itemCode", NChar, 50},
                }},
            {Database::Main, "DengJi",
                std::vector<Column>(std::begin(registrationColumns), std::end(registrationColumns))},
        });

    // vusermanger's text selects the six user columns from csdoctor as d, then the 20 rights from
    // usis_role as r, matched on roleid. The LEFT JOIN keeps a user whose roleid has no usis_role
    // row, with NULL in every right column. Because the string is static, it is built on the first
    // call only, and the c_str() pointer handed to the view stays valid after this function
    // returns.
    static const std::string userSelect = "SELECT " + selectList("d", userColumns) + ", " + selectList("r", roleRights)
        + " FROM csdoctor d LEFT JOIN usis_role r ON r.roleId = d.roleid";
    // The view's declared column names are userColumns followed by roleRights: the same arrays in
    // the same order as the SELECT list, 26 names in all.
    std::vector<const char*> userViewColumns(std::begin(userColumns), std::end(userColumns));
    userViewColumns.insert(userViewColumns.end(), std::begin(roleRights), std::end(roleRights));

    // Names taken from registrationColumns feed both the vDengJi SELECT and its column list. A
    // column added to the array therefore appears in DengJi, in the view text and in the view's
    // names together, all at the same position.
    std::vector<const char*> registrationNames;
    for (const Column& column : registrationColumns)
        registrationNames.push_back(column.name);
    // The string must be built while registrationNames still holds its names, that is, before the
    // vector is moved into vDengJi below. The text begins "SELECT g.id, g.Accnu, …". Being static,
    // it is built once and its c_str() stays valid.
    static const std::string registrationSelect = "SELECT " + selectList("g", registrationNames) + " FROM DengJi g";

    // vSqdPath yields the site's request-form root as the single column tValue. v_ScanSQD gives
    // one row per patient with a non-empty SQDImg, where allpath is root, SQDSubPath and SQDImg
    // joined by backslashes; root R, sub-path S and file F give R\S\F. The CROSS JOIN pairs each
    // such patient with the 申请单路径 parameter row, which the unique index on ExFieldName limits to
    // at most one, so without that row the view is empty. The second text joins with + instead of
    // ||, the string operator of SQL Server.
    schema.views.insert(schema.views.end(),
        {
            {Database::Main, "vusermanger", userSelect.c_str(), std::move(userViewColumns)},
            {Database::Main, "vDengJi", registrationSelect.c_str(), std::move(registrationNames)},
            // The root folder of scanned request forms is the site parameter
            // "申请单路径"; a scanned form lies in its date folder below it.
            {Database::Main, "vSqdPath",
                "SELECT ExFieldItemValues AS tValue FROM ExFieldItemLst WHERE ExFieldName = '申请单路径'", {"tValue"}},
            {Database::Main, "v_ScanSQD",
                "SELECT p.csid, r.ExFieldItemValues || '\\' || p.SQDSubPath || '\\' || p.SQDImg AS allpath"
                " FROM patient p CROSS JOIN ExFieldItemLst r"
                " WHERE r.ExFieldName = '申请单路径' AND p.SQDImg IS NOT NULL AND p.SQDImg <> ''",
                {"csid", "allpath"},
                "SELECT p.csid, r.ExFieldItemValues + '\\' + p.SQDSubPath + '\\' + p.SQDImg AS allpath"
                " FROM patient p CROSS JOIN ExFieldItemLst r"
                " WHERE r.ExFieldName = '申请单路径' AND p.SQDImg IS NOT NULL AND p.SQDImg <> ''"},
        });
}

}  // namespace rezori::schema
