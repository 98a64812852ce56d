#include "core/message/StationSocketName.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(StationSocketNameTest, OneShortNamePerFolderHoweverItIsWritten)
{
    QTemporaryDir station;
    const QString name = socketNameForStation(station.path());

    EXPECT_TRUE(QRegularExpression("/run/rezorius-[0-9a-f]{16}$").match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(QFileInfo(QFileInfo(name).absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());
    EXPECT_EQ(socketNameForStation(station.path() + "/"), name);
    EXPECT_EQ(socketNameForStation(station.path() + "/sub/.."), name);
    EXPECT_NE(socketNameForStation(station.path() + "/other"), name);
}

}  // namespace
}  // namespace rezori
