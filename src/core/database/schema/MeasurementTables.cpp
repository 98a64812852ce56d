#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

namespace rezori::schema {

// The measurement items of the main database: one row per item of a
// measurement category, in the order of xh. item may carry its unit in
// braces ("左室舒张末径{mm}"); clValue holds the candidate values separated
// by ";". The Windows stations read the table with "select *" and locate a
// row by category and item, so it has no key of its own.
void addMeasurementTables(Schema& schema)
{
    using enum Type;
    schema.tables.push_back({Database::Main, "测量",
        {
            {"clClass", NVarChar, 50},
            {"item", NVarChar, 100},
            {"clValue", NVarChar, 500},
            {"xh", Int},
        },
        {{"测量_clClass", {"clClass"}}}});
}

}  // namespace rezori::schema
