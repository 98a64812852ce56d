#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

namespace rezori::schema {

// Background entries: temporary patients whose images wait to be taken into
// an examination. tdate is set by the database when the entry is added.
void addCaptureTables(Schema& schema)
{
    using enum Type;
    schema.tables.push_back({Database::Main, "tmpCap",
        {
            {"tmpAccnu", NVarChar, 50},
            {"tname", NVarChar, 50},
            {"tmppath", NVarChar, 255},
            {"imgCont", Int},
            {"WorkRoom", NVarChar, 50},
            {"used", Bit},
            {"tdate", DateTime},
        },
        {{"ux_tmpCap_tmpAccnu", {"tmpAccnu"}, true}}});
}

}  // namespace rezori::schema
