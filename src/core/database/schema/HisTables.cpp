#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

namespace rezori::schema {

// The HIS request items and their fee lines that the interface service
// mirrors (the stations write only the accnu binding), and the DICOM
// work-list of the separate work-list database.
void addHisTables(Schema& schema)
{
    using enum Type;
    schema.tables.insert(schema.tables.end(),
        {
            {Database::Main, "Inteface_item",
                {
                    {"Studyid", NVarChar, 50},
                    {"itemid", NVarChar, 50},
                    {"itemname", NVarChar, 100},
                    {"itemfree", Money},
                    {"accnu", NVarChar, 50},
                    {"sqdate", DateTime},
                    {"sqdept", NVarChar, 50},
                    {"sqdoctor", NVarChar, 50},
                    {"fph", NVarChar, 50},
                    {"hbSQDid", NVarChar, 50},
                    {"FeeTag", Bit},
                }},
            // The fee lines of the request items.
            {Database::Main, "Interface_Free",
                {
                    {"studyid", NVarChar, 50},
                    {"itemid", NVarChar, 50},
                    {"freeitemid", NVarChar, 50},
                    {"freeitemname", NVarChar, 100},
                    {"freemoney", Money},
                }},
            {Database::WorkList, "ExamsScheduled",
                {
                    {"eid", Identity},
                    {"AccessionNumber", NVarChar, 100},
                    {"PatientID", NVarChar, 100},
                    {"Surname", NVarChar, 50},
                    {"Forename", NVarChar, 50},
                    {"Sex", NVarChar, 50},
                    {"DateOfBirth", DateTime},
                    {"ReferringPhysician", NVarChar, 50},
                    {"PerformingPhysician", NVarChar, 50},
                    {"Modality", NVarChar, 50},
                    {"ExamDateAndTime", DateTime},
                    {"ExamRoom", NVarChar, 100},
                    {"StudyUID", NVarChar, 100},
                    {"AE_Title", NVarChar, 50},
                }},
        });
    // The fee lines by request item, as the copy into the organ table sums them.
    schema.views.push_back({Database::Main, "v_tb_inteerface_item",
        "select studyid, itemid, freeitemid, freeitemname, freemoney from Interface_Free",
        {"studyid", "itemid", "freeitemid", "freeitemname", "freemoney"}});
}

}  // namespace rezori::schema
