#pragma once

#include "core/text/IniFile.h"

#include <QString>

namespace rezori {

// The fee settings file "费用.ini" of the station folder. It is created on
// first use with the single line ";费用计算单元" and read as a GBK INI file.
IniFile openFeeSettings(const QString& stationFolder);

}  // namespace rezori
