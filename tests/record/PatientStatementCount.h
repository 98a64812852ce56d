/*
 * Counts statements that read or write the patient table while an instance lives, through SQLite's
 * statement trace hook. The constructor installs the hook only when the driver handle is an
 * sqlite3 pointer. On other engines active() is false and both counts stay zero. The destructor
 * removes the hook, and copying is deleted because the hook holds this object's address.
 */
#pragma once

#include "core/database/Connection.h"

#include <QSqlDriver>
#include <QString>
#include <sqlite3.h>

namespace rezori::test {

// Counts the statements on `patient` that an SQLite connection runs while
// it lives, as SQLite itself reports them (reads and writes apart).
class PatientStatementCount {
public:
    explicit PatientStatementCount(const Connection& connection)
    {
        const QVariant handle = connection.database().driver()->handle();
        // The handle's type name identifies the SQLite driver; for any other driver handle_ stays
        // null and nothing is traced.
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            handle_ = *static_cast<sqlite3* const*>(handle.data());
        if (handle_)
            sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &PatientStatementCount::traced, this);
    }
    ~PatientStatementCount()
    {
        if (handle_)
            sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
    }
    PatientStatementCount(const PatientStatementCount&) = delete;
    PatientStatementCount& operator=(const PatientStatementCount&) = delete;

    bool active() const { return handle_ != nullptr; }

    int reads = 0;
    int writes = 0;

private:
    static int traced(unsigned, void* context, void*, void* text)
    {
        // Whitespace is collapsed and case lowered, so spacing or capitals in the SQL do not
        // change the classification.
        const QString sql = QString::fromUtf8(static_cast<const char*>(text)).simplified().toLower();
        auto* count = static_cast<PatientStatementCount*>(context);
        // A read must start with select and name patient after from; writes are recognised only by
        // their leading update, delete or insert.
        if (sql.startsWith(QLatin1String("select")) && sql.contains(QLatin1String(" from patient")))
            ++count->reads;
        else if (sql.startsWith(QLatin1String("update patient")) || sql.startsWith(QLatin1String("delete from patient"))
                 || sql.startsWith(QLatin1String("insert into patient")))
            ++count->writes;
        return 0;
    }

    sqlite3* handle_ = nullptr;
};

}  // namespace rezori::test
