/*
 * Checks the static program schema that programSchema returns, with no database involved. Lists
 * written here are compared with the table and view definitions by exact spelling, order, type and
 * width, and with columns given by database and type. Other tests apply rules over every table and
 * view. Names must be unique without regard to case, and a column has a width exactly when its
 * type is text. A table may have at most one identity column, and index columns must exist. View
 * SELECT text must name every listed column, with no star and no quoted names. The last test
 * checks the case-insensitive table, view, column and maxLength lookups.
 */
#include "core/database/schema/SchemaModel.h"
#include "core/text/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>
#include <span>

namespace rezori::schema {
namespace {

using enum Type;

// One expected column. length stays 0 for types that have no width.
struct Expected {
    const char* name;
    Type type;
    int length = 0;
};

// The literals here are UTF-8 and include Chinese names, so every comparison goes through this
// conversion.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The columns of `table`, in order, with their exact spelling, type and width.
void expectColumns(const char* table, std::span<const Expected> expected)
{
    // An ASSERT in this void helper ends only the helper. A missing table or a wrong column count
    // therefore stops the helper before columns are indexed out of range.
    const Table* found = programSchema().table(text(table));
    ASSERT_NE(found, nullptr) << table;
    ASSERT_EQ(found->columns.size(), expected.size()) << table;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Column& column = found->columns[i];
        const Expected& want = expected[i];
        EXPECT_EQ(text(column.name), text(want.name)) << table << " column " << i;
        EXPECT_EQ(column.type, want.type) << table << "." << want.name;
        EXPECT_EQ(column.length, want.length) << table << "." << want.name;
    }
}

// Returns an empty list for an unknown view, so the comparison with the expected names fails
// instead of dereferencing null.
QStringList viewColumns(const char* view)
{
    const View* found = programSchema().view(text(view));
    QStringList names;
    if (found) {
        for (const char* name : found->columns)
            names << text(name);
    }
    return names;
}

// The registration view passes the registration table through column by column.
TEST(ExaminationSchema, RegistrationViewListsItsColumnsInOrder)
{
    static const Expected registration[] = {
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
    // The same list must describe both the DengJi table and, by name and order, the vDengJi view.
    expectColumns("DengJi", registration);
    QStringList names;
    for (const Expected& column : registration)
        names << text(column.name);
    EXPECT_EQ(viewColumns("vDengJi"), names);
}

// The rights record takes the rights by position, so their order matters as
// much as their names; the role table carries them as flags in that order.
TEST(ExaminationSchema, UserViewGivesTheRightsInRecordOrder)
{
    const QStringList rights {"B_DengJi", "B_DelRecord", "B_EditReport", "B_PrinttoPaper", "B_uptoPacs", "B_SysSetup",
        "B_EditOtherReport", "B_inAndOut", "B_EditReportOnPrintView", "B_ChangeJianChaDocNameOnEditEditReport",
        "B_ChangeSheHeDocNameOnEditEditReport", "B_CanPrintAfter7Day", "B_DisablReportAfterPrint",
        "B_EnablePrintNoName", "B_useGreenMethod", "B_EnableInputPname", "B_EnableEditMod", "B_HisFeeChange",
        "B_IsManger", "B_CanUseSecondPwd"};

    // The view gives six user columns first, then the twenty rights in the same order.
    EXPECT_EQ(viewColumns("vusermanger"), QStringList({"ID", "工号", "姓名", "类别", "密码", "SecondPwd"}) + rights);

    const Table* roles = programSchema().table("usis_role");
    ASSERT_NE(roles, nullptr);
    // roleId and RoleName come first, then one Bit column per right: 2 + 20 = 22 columns.
    ASSERT_EQ(roles->columns.size(), 2 + rights.size());
    EXPECT_EQ(text(roles->columns[0].name), "roleId");
    EXPECT_EQ(text(roles->columns[1].name), "RoleName");
    for (qsizetype i = 0; i < rights.size(); ++i) {
        EXPECT_EQ(text(roles->columns[2 + i].name), rights[i]);
        EXPECT_EQ(roles->columns[2 + i].type, Bit) << rights[i].toStdString();
    }
}

// The waiting lists select these names from the queue view.
TEST(QueueSchema, ViewOffersEveryColumnTheListsSelect)
{
    EXPECT_EQ(viewColumns("queue_duiLieingView"),
        QStringList({"zdlid", "PaiDuiHao", "PatientName", "sex", "age", "ageunit", "PatientFrom", "hjstate", "beizhu",
            "CheckPart", "LastHjroom", "roomName", "yxid", "statTime", "yxjName", "IsPred", "dlid", "DLName", "Doctor",
            "PDStatite", "FullHisNo", "moneyS", "LinChuang_ZhengDuan", "linchuang_Doctor", "DangAnHao", "ZhuYuanHao",
            "Bed_Hao", "youxianji", "roomid", "LianXiFangShi", "items", "LastEditDate", "lastroomId"}));
}

// Columns that statements of the subsystems name, with the database their
// table lives in. Numbers that the statements compare with 0/1/2 must not be
// bits: PostgreSQL refuses to compare a boolean with a number.
TEST(ProgramSchema, HoldsTheColumnsStatementsUse)
{
    struct Use {
        Database database;
        const char* table;
        const char* column;
        Type type;
    };
    // Some tables are spelled in different cases here (queue_duilie and Queue_DuiLie, tmpcap and
    // tmpCap), which relies on the lookup ignoring case. Widths are not compared.
    static const Use uses[] = {
        {Database::Main, "csdoctor", "工号", Int},
        {Database::Main, "csdoctor", "roleid", Int},
        {Database::Main, "csdoctor", "输入法", NVarChar},
        {Database::Main, "csdoctor", "Bdisplay", Bit},
        {Database::Main, "csdoctor", "displayIndex", Int},
        {Database::Main, "csdoctor", "Logined", Bit},
        {Database::Main, "ExFieldItemLst", "ExFieldItemValues", NVarChar},
        {Database::Main, "shenqingdoc", "科室名称", NVarChar},
        {Database::Main, "ServerImagePath", "localImagePath", NVarChar},
        {Database::Main, "辅助诊断", "辅助诊断", NVarChar},
        {Database::Main, "设备型号", "设备型号", NVarChar},
        {Database::Main, "当日队列表", "已采图像", Int},
        {Database::Main, "当日队列表", "检查时间", DateTime},
        {Database::Main, "ReceivedImg", "Readed", Bit},
        {Database::Main, "JcResult", "itemCode", NChar},
        {Database::Main, "workroom", "workroomname", NVarChar},
        {Database::Main, "workroom", "roomid", Int},
        {Database::Main, "queue_duilie", "dlname", NVarChar},
        {Database::Main, "Queue_DuiLie", "Defaultyxj", Int},
        {Database::Main, "Queue_YouXianJi", "YXID", Identity},
        {Database::Main, "Queue_YouXianJi", "youxianji", Int},
        {Database::Main, "queue_room", "status", NVarChar},
        {Database::Main, "Queue_Room", "RoomJianShu", NVarChar},
        {Database::Main, "queue_ziduilie", "ZDLID", Identity},
        {Database::Main, "Queue_ZiDuiLie", "hjstate", Int},
        {Database::Main, "Queue_ZiDuiLie", "IsPred", Int},
        {Database::Main, "Queue_ZiDuiLie", "lastRoomId", Int},
        {Database::Main, "Queue_ZiDuiLie", "zhuanZhenState", Int},
        {Database::Main, "Queue_ZiDuiLie", "subImagePath", NVarChar},
        {Database::Main, "Queue_ZiDuiLie", "DanganHao", NVarChar},
        {Database::Main, "Queue_ZiDuiLie", "itemCodes", NVarChar},
        {Database::Main, "queue_WorkLister_BeiZhu", "orderid", NVarChar},
        {Database::Main, "queue_WorkLister_BeiZhu", "speakstr", NVarChar},
        {Database::Main, "tmpcap", "tmpAccnu", NVarChar},
        {Database::Main, "tmpCap", "imgCont", Int},
        {Database::Main, "tmpCap", "used", Bit},
        {Database::Main, "tmpCap", "tdate", DateTime},
        {Database::Main, "Inteface_item", "studyid", NVarChar},
        {Database::Main, "Inteface_item", "hbSQDid", NVarChar},
        {Database::Main, "Inteface_item", "FeeTag", Bit},
        {Database::Main, "Inteface_item", "fph", NVarChar},
        {Database::Template, "临床诊断", "临床诊断", NVarChar},
        {Database::Template, "CiTiao", "cvalue", NText},
        {Database::Template, "citiao", "c_class", NVarChar},
        {Database::Template, "tsfh", "fid", Identity},
        {Database::Template, "tsfh", "cvalue", NText},
        {Database::Template, "tsfh", "t_class", NVarChar},
        {Database::WorkList, "ExamsScheduled", "eid", Identity},
        {Database::WorkList, "ExamsScheduled", "ExamDateAndTime", DateTime},
    };
    for (const Use& use : uses) {
        const Table* table = programSchema().table(text(use.table));
        ASSERT_NE(table, nullptr) << use.table;
        // The table must belong to the stated database, not merely exist.
        EXPECT_EQ(table->database, use.database) << use.table;
        const Column* column = programSchema().column(text(use.table), text(use.column));
        ASSERT_NE(column, nullptr) << use.table << "." << use.column;
        EXPECT_EQ(column->type, use.type) << use.table << "." << use.column;
    }
}

bool isText(Type type)
{
    // These are the four types that carry a width; every other type must have length 0.
    return type == NVarChar || type == VarChar || type == NChar || type == Char;
}

// Engines compare names without regard to case, so two names that differ
// only in case are one name; index names share one namespace per database.
TEST(ProgramSchema, NamesAreUniqueAndIndexesNameTheirColumns)
{
    const Schema& schema = programSchema();
    std::set<QString> objects;
    std::set<QString> indexes;
    for (const Table& table : schema.tables) {
        // insert().second is false for a repeat, so two tables whose names differ only in case
        // fail here. Views join the same set below.
        EXPECT_TRUE(objects.insert(text(table.name).toLower()).second) << "table " << table.name;
        std::set<QString> columns;
        int identities = 0;
        for (const Column& column : table.columns) {
            EXPECT_TRUE(columns.insert(text(column.name).toLower()).second) << table.name << "." << column.name;
            // A column has a positive length exactly when its type is text.
            EXPECT_EQ(column.length > 0, isText(column.type)) << table.name << "." << column.name;
            identities += column.type == Identity;
        }
        // The sum counts Identity columns, and there may be at most one per table.
        EXPECT_LE(identities, 1) << table.name;
        for (const Index& index : table.indexes) {
            // The database number is prefixed to the name. The same index name may then appear in
            // different databases, but not twice in one.
            const QString key = QString::number(int(table.database)) + text(index.name).toLower();
            EXPECT_TRUE(indexes.insert(key).second) << "index " << index.name;
            EXPECT_FALSE(index.columns.empty()) << index.name;
            for (const char* column : index.columns)
                EXPECT_TRUE(columns.contains(text(column).toLower())) << index.name << " names " << column;
        }
    }
    for (const View& view : schema.views)
        EXPECT_TRUE(objects.insert(text(view.name).toLower()).second) << "view " << view.name;
}

// Each view's column is a name of its SELECT list (a base column or an
// alias), and the SELECT stays within what every engine runs: no star, no
// quoted names.
TEST(ProgramSchema, ViewSelectsNameTheirColumns)
{
    for (const View& view : programSchema().views) {
        const QString select = text(view.select);
        EXPECT_FALSE(select.contains(QLatin1Char('*'))) << view.name;
        // Double quotes, square brackets and backticks are the identifier quoting styles these
        // checks forbid.
        EXPECT_FALSE(select.contains(QRegularExpression(QStringLiteral("[\"\\[\\]`]")))) << view.name;
        std::set<QString> seen;
        for (const char* name : view.columns) {
            EXPECT_TRUE(seen.insert(text(name).toLower()).second) << view.name << " lists " << name << " twice";
            // The name must appear as a whole word. The lookarounds reject a match inside a longer
            // identifier, and Unicode mode lets word characters include Chinese letters.
            const QRegularExpression word(
                QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(text(name))),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            EXPECT_TRUE(select.contains(word)) << view.name << " lacks " << name;
        }
    }
}

TEST(Schema, LooksUpNamesWithoutRegardToCase)
{
    struct Case {
        const char* table;
        const char* column;
        int maxLength;  // -1: no such column
    };
    static const Case cases[] = {
        {"PATIENT", "CSID", 255},
        {"patient", "ExFiedNvarchar0", 2000},
        {"patient", "jinchasuojian", 0},  // ntext: unbounded
        {"patient", "money", 0},
        {"JcResult", "ITEMCODE", 50},  // nchar
        {"当日队列表", "workroomname", 10},  // char
        {"WorkRoom", "WorkRoomName", 50},  // holds a room name as patient does
        {"patient", "nosuch", -1},
        {"nosuch", "csid", -1},
    };
    const Schema& schema = programSchema();
    // maxLength gives 0 for unbounded text, for non-text types and for unknown names. The -1
    // entries therefore map to 0 through std::max.
    for (const Case& c : cases) {
        EXPECT_EQ(schema.column(text(c.table), text(c.column)) != nullptr, c.maxLength >= 0)
            << c.table << "." << c.column;
        EXPECT_EQ(schema.maxLength(text(c.table), text(c.column)), std::max(c.maxLength, 0))
            << c.table << "." << c.column;
    }
    // Views and tables are looked up separately: a table name is not found as a view, and a view
    // name is not found as a table.
    EXPECT_NE(schema.view("VDENGJI"), nullptr);
    EXPECT_EQ(schema.view("patient"), nullptr);
    EXPECT_EQ(schema.table("vDengJi"), nullptr);
}

}  // namespace
}  // namespace rezori::schema
