#include "core/message/StationSocketName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace rezori {
namespace {

bool ownerOnly(const QString& folder)
{
    return (QFileInfo(folder).permissions()
               & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                   | QFile::ExeOther))
        == QFile::Permissions();
}

TEST(StationSocketNameTest, OneShortNamePerFolderHoweverItIsWritten)
{
    QTemporaryDir station;
    const QString name = socketNameForStation(station.path());

    EXPECT_TRUE(QRegularExpression("/run/rezorius-[0-9a-f]{16}$").match(name).hasMatch()) << name.toStdString();
    EXPECT_TRUE(ownerOnly(QFileInfo(name).absolutePath()));
    EXPECT_EQ(socketNameForStation(station.path() + "/"), name);
    EXPECT_EQ(socketNameForStation(station.path() + "/sub/.."), name);
    EXPECT_NE(socketNameForStation(station.path() + "/other"), name);
}

// Sets an environment variable for the test's time.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
        : name_(name), saved_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnvironment() { set(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const std::optional<QByteArray>& value) const
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    const char* name_;
    std::optional<QByteArray> saved_;
};

// A station whose path is too long for a socket, without a session runtime
// folder: the socket goes into a folder of a random name that only this user
// may enter, never straight into the shared temporary folder, where another
// user could take a predictable name first.
TEST(StationSocketNameTest, ALongStationPathGetsAPrivateFolderOfARandomName)
{
    QTemporaryDir temporary;
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironment tmp("TMPDIR", QFile::encodeName(temporary.path()));
    QTemporaryDir base;
    const QString station = base.filePath(QString(120, u'x'));

    const QString name = socketNameForStation(station);
    ASSERT_FALSE(name.isEmpty());
    const QString folder = QFileInfo(name).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(temporary.path()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression("/rezorius-[^/]{6}$").match(folder).hasMatch()) << folder.toStdString();
    EXPECT_TRUE(ownerOnly(folder));
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_LE(name.toUtf8().size(), 100);
    EXPECT_EQ(socketNameForStation(station), name);  // the sender finds the same

    // A folder that others were let into is given up for a new one.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther);
    const QString again = socketNameForStation(station);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_NE(QFileInfo(again).absolutePath(), folder);
    EXPECT_TRUE(ownerOnly(QFileInfo(again).absolutePath()));
}

}  // namespace
}  // namespace rezori
