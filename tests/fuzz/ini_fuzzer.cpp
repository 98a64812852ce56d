// Reads arbitrary bytes as an INI file in both encodings and reads every key.
// For UTF-8, where decoding and encoding are exact inverses, it also checks
// that a write touches only its own key: after writing an existing and a new
// key, the written bytes read back with every other value unchanged.

#include "core/text/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using rezori::IniFile;

namespace {

const QString kWritten = QStringLiteral("fuzz");
const QString kNewKey = QStringLiteral("fuzz-new-key");

void checkWritesKeepOtherValues(const IniFile& original)
{
    const QStringList sections = original.sections();
    if (sections.isEmpty())
        return;
    const QString& section = sections.front();
    const QStringList keys = original.keys(section);
    const QString writtenKey = keys.isEmpty() ? kNewKey : keys.front();

    IniFile changed = original;
    changed.writeString(section, writtenKey, kWritten);
    changed.writeString(section, kNewKey, kWritten);
    const IniFile reread = IniFile::fromBytes(changed.toBytes(), IniFile::Encoding::Utf8);

    if (reread.readString(section, writtenKey, {}) != kWritten || reread.readString(section, kNewKey, {}) != kWritten)
        std::abort();
    for (const QString& other : sections) {
        for (const QString& key : original.keys(other)) {
            const bool written
                = other == section && (key == writtenKey || key.compare(kNewKey, Qt::CaseInsensitive) == 0);
            if (!written && reread.readString(other, key, {}) != original.readString(other, key, {}))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto encoding : {IniFile::Encoding::Gbk, IniFile::Encoding::Utf8}) {
        const IniFile ini = IniFile::fromBytes(bytes, encoding);
        for (const QString& section : ini.sections()) {
            for (const QString& key : ini.keys(section)) {
                ini.readString(section, key, {});
                ini.readInteger(section, key, 0);
            }
        }
        ini.toBytes();
        if (encoding == IniFile::Encoding::Utf8)
            checkWritesKeepOtherValues(ini);
    }
    return 0;
}
