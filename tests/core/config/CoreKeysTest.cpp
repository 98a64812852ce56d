#include "core/config/CoreKeys.h"

#include <QDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// A new station starts from data/config.xml: every key the core reads is
// there with its default, except the values a new station sets on purpose.
TEST(NewStationConfig, HoldsEveryCoreKeyWithItsDefault)
{
    TSystemParams params(QStringLiteral(REZORI_SOURCE_DATA_DIR "/config.xml"));
    for (const ConfigKey& key : keys::coreKeys()) {
        const QString section = QString::fromUtf8(key.section);
        const QString attribute = QString::fromUtf8(key.attribute);
        const QString expected = qstrcmp(key.attribute, keys::MainDBLinkFile.attribute) == 0
            ? QStringLiteral("main.udl")
            : QString::fromUtf8(key.defaultText);
        const pugi::xml_node node = params.ForceNode(section);
        ASSERT_TRUE(node.attribute(attribute.toUtf8().constData()))
            << key.section << " " << key.attribute << " missing";
        EXPECT_EQ(params.ReadString(section, attribute, QStringLiteral("<absent>")), expected)
            << key.section << " " << key.attribute;
    }
    EXPECT_EQ(params.ReadString(QStringLiteral("/config/VideoCard"), QStringLiteral("Device"), {}),
        QStringLiteral("videotestsrc"));
}

}  // namespace
}  // namespace rezori
