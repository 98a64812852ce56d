/*
 * Builds the program's one schema from the part adders in a fixed order and looks up tables, views
 * and columns by name, ignoring case; maxLength gives a text column's declared width.
 */
#include "core/database/schema/SchemaModel.h"
#include "core/database/schema/SchemaParts.h"

#include <algorithm>

namespace rezori::schema {
namespace {

template <typename Item> const Item* findNamed(const std::vector<Item>& items, const QString& name)
{
    // Compares the UTF-8 names without regard to case, so "PATIENT" finds "patient"; if two names
    // repeat, the first one wins.
    const auto found = std::find_if(items.begin(), items.end(),
        [&name](const Item& item) { return QString::fromUtf8(item.name).compare(name, Qt::CaseInsensitive) == 0; });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

const Table* Schema::table(const QString& name) const
{
    return findNamed(tables, name);
}

const View* Schema::view(const QString& name) const
{
    return findNamed(views, name);
}

const Column* Schema::column(const QString& tableName, const QString& columnName) const
{
    const Table* found = table(tableName);
    return found ? findNamed(found->columns, columnName) : nullptr;
}

int Schema::maxLength(const QString& tableName, const QString& columnName) const
{
    const Column* found = column(tableName, columnName);
    if (!found)
        return 0;
    // Only the four text types report their width. A missing table, a missing column or a non-text
    // column such as patient.money gives 0.
    switch (found->type) {
    case Type::NVarChar:
    case Type::VarChar:
    case Type::NChar:
    case Type::Char:
        return found->length;
    default:
        return 0;
    }
}

const Schema& programSchema()
{
    // Built once, on the first call; later calls return the same object.
    static const Schema schema = [] {
        Schema all;
        addExaminationTables(all);
        addQueueTables(all);
        addTemplateTables(all);
        addCaptureTables(all);
        addHisTables(all);
        addPartTables(all);
        addMeasurementTables(all);
        return all;
    }();
    return schema;
}

}  // namespace rezori::schema
