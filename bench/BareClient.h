#pragma once

#include "core/database/DataLink.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace rezori::bench {

// The engine's own C library with nothing around it, as the closest
// yardstick for the program's data layer: statements prepared once with
// their values bound as parameters, each run reading every column of every
// row as text. SQLite through its C API, PostgreSQL through libpq.
class BareClient {
public:
    using Values = std::vector<std::pair<QString, QVariant>>;

    explicit BareClient(const DataLink& link);
    ~BareClient();
    BareClient(const BareClient&) = delete;
    BareClient& operator=(const BareClient&) = delete;

    // Prepares `statements` (with the program's ":name" placeholders) and
    // keeps `values` for them; replaces what was prepared before.
    void prepare(const std::vector<QString>& statements, const Values& values);
    // Runs the prepared statements once; the number of rows they returned.
    // Throws Error(Database) when one fails.
    size_t run();

    class Engine;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace rezori::bench
