#pragma once

#include "core/config/SystemParams.h"

namespace rezori {

// One key of config.xml with the default every reader passes. Each subsystem
// lists its keys as tables of these, so the defaults live in one place and a
// new station's config.xml can be checked against them.
struct ConfigKey {
    const char* section;
    const char* attribute;
    const char* defaultText;  // as stored: decimal integers, "True"/"False"
};

QString readString(TSystemParams& params, const ConfigKey& key);
int readInteger(TSystemParams& params, const ConfigKey& key);
bool readBool(TSystemParams& params, const ConfigKey& key);

void writeString(TSystemParams& params, const ConfigKey& key, const QString& value);
void writeInteger(TSystemParams& params, const ConfigKey& key, int value);
void writeBool(TSystemParams& params, const ConfigKey& key, bool value);

}  // namespace rezori
