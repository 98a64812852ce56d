#pragma once

#include "core/database/DataLink.h"
#include "core/database/Dialect.h"
#include "core/database/PreparedQueryCache.h"

#include <QSqlDatabase>
#include <map>

namespace rezori {

// One open database connection, made from a data link and closed with the
// object. The name ("mainconnect", "modconnect" …) is unique per object, so
// several connections to one database can live side by side.
//
// SQLite runs in WAL mode with a busy timeout and has the work-list database
// "rara.db" of its folder attached as "rara". Throws Error(Database) when the
// database cannot be opened; the message never holds the password.
class Connection {
public:
    Connection(const DataLink& link, const QString& name);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const DataLink& link() const { return link_; }
    const Dialect& dialect() const { return Dialect::of(link_.engine); }
    DatabaseEngine engine() const { return link_.engine; }
    QSqlDatabase database() const { return database_; }
    const QString& name() const { return name_; }
    bool isOpen() const { return database_.isOpen(); }

    // Closes and opens again, for a connection that was lost.
    void reopen();

    PreparedQueryCache& preparedQueries() const { return preparedQueries_; }

    // Whether the database has `table`'s text index (schema::hasTextIndex),
    // asked of it once for the connection's life.
    bool hasTextIndex(const schema::Table& table) const;

private:
    void open();

    DataLink link_;
    QString name_;
    QSqlDatabase database_;
    mutable PreparedQueryCache preparedQueries_;
    mutable std::map<QString, bool> textIndexes_;  // by table
};

}  // namespace rezori
