// Reads arbitrary bytes as a data-link file. Refusals come as rezori::Error;
// anything else (a crash, a hang, another exception) is a fault.

#include "core/Error.h"
#include "core/database/DataLink.h"
#include "core/station/PathMap.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const rezori::PathMap paths(QStringLiteral("/station"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const rezori::DataLink link = rezori::parseDataLink(bytes, QStringLiteral("fuzz.udl"), paths);
        link.describe();
    } catch (const rezori::Error&) {
    }
    return 0;
}
