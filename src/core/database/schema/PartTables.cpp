#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

namespace rezori::schema {

// The examination parts and report templates of the template database: the organ
// table with fees, HIS codes and normal templates, the saved part
// combinations, the examination class, method and route lists, and the tree
// of disease templates; and the main database's view of the billed HIS items.
void addPartTables(Schema& schema)
{
    using enum Type;
    schema.tables.insert(schema.tables.end(),
        {
            // DefaultMod: zid of the organ's normal template in 常见病变 as text, -1 or empty when none.
            {Database::Template, "脏器列表1",
                {
                    {"zid", Identity},
                    {"脏器", NVarChar, 50},
                    {"费用", Money},
                    {"icode", NVarChar, 50},
                    {"DefaultMod", NVarChar, 20},
                    {"DisPlayIndex", Int},
                    {"className", NVarChar, 50},
                }},
            // 部位: zid values of 脏器列表1, comma-separated. The row "上次组合" holds the last confirmed parts.
            {Database::Template, "组合",
                {
                    {"组合", NVarChar, 50},
                    {"部位", NVarChar, 500},
                    {"费用", Money},
                }},
            {Database::Template, "JC_Class", {{"id", Identity}, {"cname", NVarChar, 50}},
                {{"JC_Class_cname", {"cname"}, true}}},
            {Database::Template, "JC_Method", {{"id", Identity}, {"cname", NVarChar, 50}},
                {{"JC_Method_cname", {"cname"}, true}}},
            {Database::Template, "JC_TuJing", {{"id", Identity}, {"cname", NVarChar, 50}},
                {{"JC_TuJing_cname", {"cname"}, true}}},
            // One node of the template tree; fid 0 for a root. The two texts are RTF or plain text.
            {Database::Template, "常见病变",
                {
                    {"zid", Identity},
                    {"fid", Int},
                    {"疾病名称", NVarChar, 100},
                    {"超声表现", NText},
                    {"超声诊断", NText},
                    {"脏器", NVarChar, 50},
                },
                {{"常见病变_fid", {"fid"}}}},
        });
    // The billed items of the merged request forms, as the main window's item list reads them.
    schema.views.push_back({Database::Main, "v_SQD_Items",
        "select Studyid as studyid, itemid, itemname, FeeTag as feetag, accnu, 0 as displayindex,"
        " itemfree as smoney, hbSQDid as hbsqdid from Inteface_item",
        {"studyid", "itemid", "itemname", "feetag", "accnu", "displayindex", "smoney", "hbsqdid"}});
}

}  // namespace rezori::schema
