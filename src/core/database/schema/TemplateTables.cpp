#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

namespace rezori::schema {

// The template database's lists that the data module reads: the clinical
// diagnoses, the phrase library and the symbol library.
void addTemplateTables(Schema& schema)
{
    using enum Type;
    schema.tables.insert(schema.tables.end(),
        {
            {Database::Template, "临床诊断", {{"id", Identity}, {"临床诊断", NVarChar, 50}}},
            {Database::Template, "citiao",
                {
                    {"cid", Identity},
                    {"cvalue", NText},
                    {"c_Class", NVarChar, 50},
                }},
            // tname is the snippet's plain text, a line or a few.
            {Database::Template, "tsfh",
                {
                    {"fid", Identity},
                    {"tname", NVarChar, 2000},
                    {"cvalue", NText},
                    {"t_Class", NVarChar, 50},
                }},
        });
}

}  // namespace rezori::schema
