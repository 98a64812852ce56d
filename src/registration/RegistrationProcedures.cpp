/*
 * Gives two implementations of the registration state change behind one interface, and
 * forConnection picks one by the connection's engine, so callers never test the engine. Both
 * refuse a blank accession number first and bind every value rather than putting it into the SQL
 * text.
 */
#include "registration/RegistrationProcedures.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// Whitespace alone counts as empty, so "  " is refused too.
void refuseEmpty(const QString& accessionNumber)
{
    if (accessionNumber.trimmed().isEmpty())
        throw Error(ErrorCode::Database, QStringLiteral("登记没有申请单号，无法更改检查状态"));
}

class CalledProcedure : public RegistrationProcedures {
public:
    explicit CalledProcedure(const Connection& connection) : connection_(connection) { }

    void sp_ChangeDengJiState(const QString& accessionNumber, int state) const override
    {
        refuseEmpty(accessionNumber);
        // Calls the procedure by name with the accession number first and then the state.
        Statement(connection_, QStringLiteral("exec sp_ChangeDengJiState :accnu, :state"))
            .bind(QStringLiteral(":accnu"), accessionNumber)
            .bind(QStringLiteral(":state"), state)
            .exec();
    }

private:
    const Connection& connection_;
};

class OwnProcedure : public RegistrationProcedures {
public:
    explicit OwnProcedure(const Connection& connection) : connection_(connection) { }

    void sp_ChangeDengJiState(const QString& accessionNumber, int state) const override
    {
        refuseEmpty(accessionNumber);
        // Updates every DengJi row with this accession number; when no row matches, nothing
        // changes.
        Statement(connection_, QStringLiteral("update DengJi set JCState = :state where Accnu = :accnu"))
            .bind(QStringLiteral(":state"), state)
            .bind(QStringLiteral(":accnu"), accessionNumber)
            .exec();
    }

private:
    const Connection& connection_;
};

}  // namespace

std::unique_ptr<RegistrationProcedures> RegistrationProcedures::forConnection(const Connection& connection)
{
    // Every engine other than SQL Server gets the direct update.
    if (connection.engine() == DatabaseEngine::SqlServer)
        return std::make_unique<CalledProcedure>(connection);
    return std::make_unique<OwnProcedure>(connection);
}

}  // namespace rezori
