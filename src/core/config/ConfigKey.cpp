/*
 * Adapts ConfigKey tables to TSystemParams, converting each key's UTF-8 strings to QString on
 * every call and the default text to the type the reader expects.
 */
#include "core/config/ConfigKey.h"

namespace rezori {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

QString readString(TSystemParams& params, const ConfigKey& key)
{
    return params.ReadString(text(key.section), text(key.attribute), text(key.defaultText));
}

int readInteger(TSystemParams& params, const ConfigKey& key)
{
    // A default text that is not a number becomes 0 here, while ReadInteger still parses the
    // stored value strictly.
    return params.ReadInteger(text(key.section), text(key.attribute), text(key.defaultText).toInt());
}

bool readBool(TSystemParams& params, const ConfigKey& key)
{
    // Only "True", in any letter case, makes the default true; every other default text means
    // false.
    return params.ReadBool(text(key.section), text(key.attribute),
        text(key.defaultText).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
}

void writeString(TSystemParams& params, const ConfigKey& key, const QString& value)
{
    params.WriteString(text(key.section), text(key.attribute), value);
}

void writeInteger(TSystemParams& params, const ConfigKey& key, int value)
{
    params.WriteInteger(text(key.section), text(key.attribute), value);
}

void writeBool(TSystemParams& params, const ConfigKey& key, bool value)
{
    params.WriteBool(text(key.section), text(key.attribute), value);
}

}  // namespace rezori
