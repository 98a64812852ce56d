#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// Keys of the examination record (besides the core's number, room and
// store keys).
inline constexpr ConfigKey AutoSave{"/config/Store", "AutoSave", "False"};
inline constexpr ConfigKey HintScanRequestForm{"/config/SQD", "B_HintSanSQD", "False"};
inline constexpr ConfigKey UseOutImageFolder{"/config/pacs", "B_UseOutImgDir", "False"};
inline constexpr ConfigKey RememberClinicalDiagnosis{"/config/LCZD", "B_AutoRemberLCZD", "False"};
inline constexpr ConfigKey DefaultReportFormat{"/config/Print", "DefaultRptFmt", "a4.fr3"};
inline constexpr ConfigKey InsertJieHeLinChuang{"/config/MainForm", "B_AutoInsertJieHeLinchuan", "False"};
inline constexpr ConfigKey NumberKindAtStart{"/config/MainForm", "Port_Select_index", "0"};

}  // namespace rezori::keys
