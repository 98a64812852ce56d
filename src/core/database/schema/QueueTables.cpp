/*
 * Declares the waiting-queue tables of the main database and one view that joins them. Each entry
 * in Queue_ZiDuiLie points by dlid, yxid and roomid to a queue (queue_DuiLie), a priority
 * (Queue_YouXianJi) and a room (Queue_Room); rooms also carry a dlid. queue_duiLieingView turns
 * those ids into the queue name, the priority name and value, and the room name for the station
 * lists.
 */
#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

namespace rezori::schema {

// The waiting queue. The triage side inserts queues, priorities, rooms and
// entries; the stations change entries' states. The station-to-room map is
// WorkRoom (examination tables).
void addQueueTables(Schema& schema)
{
    using enum Type;
    // The five tables are appended in written order after those already in the schema; none of
    // them declares an index. The view added after them uses LEFT JOINs, so an entry whose dlid,
    // yxid or roomid matches no row still appears, with NULL DLName, yxjName or roomName. In that
    // case the CASE turns a missing priority into 0: an entry with yxid 7 and no Queue_YouXianJi
    // row 7 reads as youxianji 0. Several columns are renamed (ZDLID to zdlid, DanganHao to
    // DangAnHao, lastRoomId to lastroomId). The view's column list repeats those aliases in SELECT
    // order, so a change to one must be made to the other.
    schema.tables.insert(schema.tables.end(),
        {
            {Database::Main, "queue_DuiLie",
                {
                    {"dlid", Identity},
                    {"dlname", NVarChar, 50},
                    {"Defaultyxj", Int},
                }},
            {Database::Main, "Queue_YouXianJi",
                {
                    {"YXID", Identity},
                    {"yxjName", NVarChar, 50},
                    {"youxianji", Int},
                }},
            {Database::Main, "Queue_Room",
                {
                    {"roomid", Identity},
                    {"roomBianHao", NVarChar, 50},
                    {"roomName", NVarChar, 50},
                    {"DisplayOrder", Int},
                    {"RoomJianShu", NVarChar, 50},
                    {"status", NVarChar, 20},
                    {"dlid", Int},
                }},
            // hjstate, IsPred and zhuanZhenState are numbers (0, 1, 2), not
            // bits: the lists compare them with numbers.
            {Database::Main, "Queue_ZiDuiLie",
                {
                    {"ZDLID", Identity},
                    {"dlid", Int},
                    {"yxid", Int},
                    {"roomid", Int},  // the room the entry waits for
                    {"lastRoomId", Int},  // the room handling it, -1 none
                    {"PaiDuiHao", NVarChar, 20},
                    {"PDStatite", NVarChar, 20},
                    {"hjstate", Int},
                    {"LastHjroom", NVarChar, 50},
                    {"IsPred", Int},
                    {"statTime", DateTime},
                    {"LastEditDate", DateTime},
                    {"beizhu", NVarChar, 255},
                    {"subImagePath", NVarChar, 255},
                    {"zhuanZhenState", Int},
                    {"Doctor", NVarChar, 50},
                    {"patientname", NVarChar, 50},
                    {"sex", NVarChar, 10},
                    {"age", NVarChar, 20},
                    {"ageunit", NVarChar, 10},
                    {"PatientFrom", NVarChar, 50},
                    {"LinChuang_Keshi", NVarChar, 50},
                    {"linchuang_Doctor", NVarChar, 50},
                    {"menzhenhao", NVarChar, 50},
                    {"ZhuYuanHao", NVarChar, 50},
                    {"DanganHao", NVarChar, 50},
                    {"FullHisNo", NVarChar, 50},
                    {"bed_Hao", NVarChar, 50},
                    {"checkPart", NVarChar, 255},
                    {"items", NVarChar, 1000},  // examination items, "|"-separated
                    {"moneyS", Money},
                    {"LinChuang_ZhengDuan", NVarChar, 255},
                    {"LianXiFangShi", NVarChar, 50},
                    {"address", NVarChar, 255},
                    {"idcardNo", NVarChar, 50},
                    {"ybkh", NVarChar, 50},
                    {"patientGuid", NVarChar, 50},
                    {"studyGuid", NVarChar, 50},
                    {"itemGuid", NVarChar, 50},
                    {"itemCodes", NVarChar, 255},
                    {"sqdid", NVarChar, 50},
                }},
            // Remark phrases; the sort key is text.
            {Database::Main, "queue_WorkLister_BeiZhu",
                {
                    {"orderid", NVarChar, 20},
                    {"speakstr", NVarChar, 255},
                }},
        });

    // An entry with its queue, priority and the room it waits for. A priority
    // without a value counts as 0, so such entries stay in the normal list.
    schema.views.push_back({Database::Main, "queue_duiLieingView",
        "SELECT z.ZDLID AS zdlid, z.PaiDuiHao, z.patientname AS PatientName, z.sex, z.age, z.ageunit,"
        " z.PatientFrom, z.hjstate, z.beizhu, z.checkPart AS CheckPart, z.LastHjroom, r.roomName, z.yxid,"
        " z.statTime, y.yxjName, z.IsPred, z.dlid, d.dlname AS DLName, z.Doctor, z.PDStatite, z.FullHisNo,"
        " z.moneyS, z.LinChuang_ZhengDuan, z.linchuang_Doctor, z.DanganHao AS DangAnHao, z.ZhuYuanHao,"
        " z.bed_Hao AS Bed_Hao,"
        " CASE WHEN y.youxianji IS NULL THEN 0 ELSE y.youxianji END AS youxianji,"
        " z.roomid, z.LianXiFangShi, z.items, z.LastEditDate, z.lastRoomId AS lastroomId"
        " FROM Queue_ZiDuiLie z"
        " LEFT JOIN queue_DuiLie d ON d.dlid = z.dlid"
        " LEFT JOIN Queue_YouXianJi y ON y.YXID = z.yxid"
        " LEFT JOIN Queue_Room r ON r.roomid = z.roomid",
        {"zdlid", "PaiDuiHao", "PatientName", "sex", "age", "ageunit", "PatientFrom", "hjstate", "beizhu", "CheckPart",
            "LastHjroom", "roomName", "yxid", "statTime", "yxjName", "IsPred", "dlid", "DLName", "Doctor", "PDStatite",
            "FullHisNo", "moneyS", "LinChuang_ZhengDuan", "linchuang_Doctor", "DangAnHao", "ZhuYuanHao", "Bed_Hao",
            "youxianji", "roomid", "LianXiFangShi", "items", "LastEditDate", "lastroomId"}});
}

}  // namespace rezori::schema
