#include "core/config/CoreKeys.h"

#include <QDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// A new station starts from data/config.xml: every key the core reads is
// there with its default, except the values a new station sets on purpose.
TEST(NewStationConfig, HoldsEveryCoreKeyWithItsDefault)
{
    // A new station's own values: its embedded database, and empty
    // examinations removed at exit so that the start-up and after-print
    // examinations left empty do not pile up.
    const std::pair<const ConfigKey*, const char*> ownValues[] = {
        {&keys::MainDBLinkFile, "main.udl"},
        {&keys::DeleteEmptyExaminations, "True"},
    };
    TSystemParams params(QStringLiteral(REZORI_SOURCE_DATA_DIR "/config.xml"));
    for (const ConfigKey& key : keys::coreKeys()) {
        const QString section = QString::fromUtf8(key.section);
        const QString attribute = QString::fromUtf8(key.attribute);
        QString expected = QString::fromUtf8(key.defaultText);
        for (const auto& [own, value] : ownValues) {
            if (qstrcmp(key.section, own->section) == 0 && qstrcmp(key.attribute, own->attribute) == 0)
                expected = QString::fromUtf8(value);
        }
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
