#pragma once

#include "../database/TestDatabases.h"
#include "core/users/UserDirectory.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace rezori::test {

// A scratch database with the program's schema and helpers that write rows as
// a Windows station or an older database would have them (clear passwords).
class UserDatabaseTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override;

    // A role with the given rights set and every other right unset.
    void addRole(int roleId, const QString& name, std::initializer_list<const char*> rights);
    // A csdoctor row holding exactly these values; returns its ID.
    int addRow(int number, const QString& name, const QVariant& password, const QVariant& roleId = {},
        const QVariant& secondPassword = {});
    QVariant stored(const char* column, int number) const;
    int userCount() const;

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<UserDirectory> users;
};

// An acting user with only the rights named.
TLoginQX actor(int number, bool sysSetup);

std::string engineTestName(const ::testing::TestParamInfo<DatabaseEngine>& info);

}  // namespace rezori::test
