// Loads arbitrary bytes as config.xml and reads, writes and serialises them
// the way the program does; nothing may crash or hang.

#include "core/Error.h"
#include "core/config/CoreKeys.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

struct NullWriter : pugi::xml_writer {
    void write(const void*, size_t) override { }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rezori::TSystemParams params;
    try {
        params.LoadFromBytes(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("/fuzz/config.xml"));
    } catch (const rezori::Error&) {
        return 0;
    }
    try {
        for (const rezori::ConfigKey& key : rezori::keys::coreKeys()) {
            rezori::readString(params, key);
            try {
                rezori::readInteger(params, key);
            } catch (const rezori::Error&) {
            }
            rezori::readBool(params, key);
        }
        params.WriteString(QStringLiteral("/config/超声号"), QStringLiteral("NO"), QStringLiteral("1\r\n2"));
        params.ReadNodeText(QStringLiteral("/config/*[1]"), QString());
    } catch (const rezori::Error&) {
        // a document whose root is not "config" refuses every section path
    }
    NullWriter writer;
    params.GetDocument().save(writer);
    return 0;
}
