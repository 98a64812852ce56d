#pragma once

#include <QString>
#include <memory>

namespace rezori {

class Connection;

// sp_ChangeDengJiState, the one way a registration's state changes: on SQL
// Server the site's procedure is called by name; on PostgreSQL and SQLite
// the program's own implementation changes JCState of the registration
// with that accession number in DengJi. Failures throw Error(Database).
class RegistrationProcedures {
public:
    virtual ~RegistrationProcedures() = default;

    static std::unique_ptr<RegistrationProcedures> forConnection(const Connection& connection);

    // State 0 registered (登记), 1 booked (预约), 2 examined (检查). An empty
    // accession number is refused: it would name every registration without one.
    virtual void sp_ChangeDengJiState(const QString& accessionNumber, int state) const = 0;
};

}  // namespace rezori
