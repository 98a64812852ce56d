/*
 * Names the station settings that report printing reads, each a settings group, a key name and a
 * text value; the yes/no settings hold "True" or "False" as text, and ReportFilling::fromSettings
 * reads the title, the font switch, the font name and the font size from here.
 */
#pragma once

#include "core/config/CoreKeys.h"

namespace rezori::keys {

// Keys of printing a report through a layout.
inline constexpr ConfigKey DefaultReportTitle{"/config/ReportTitle", "报告标题", "超声检查报告单"};
// Read with readBool: the font name below is applied to the layout's text objects only when this
// holds true and the name is not empty.
inline constexpr ConfigKey PrintFontUsed{"/config/Print", "font_used", "True"};
inline constexpr ConfigKey PrintFontName{"/config/Print", "font_fontname", "宋体"};
// Read with readInteger as points; its "12" matches the default of ReportFilling::reportFontSize,
// so both start from the same size.
inline constexpr ConfigKey ReportFontSize{"/config/招告编辑器", "ReportFontSize", "12"};
inline constexpr ConfigKey ShowPrintDialog{"/config/Print", "showprintdialog", "False"};
inline constexpr ConfigKey ShowDirectPrintButton{"/config/MainFrom", "B_ShowDirectPrintButton", "False"};
inline constexpr ConfigKey ForceMarker{"/config/YinYangXing", "B_ForceYinYanXing", "False"};
inline constexpr ConfigKey ForceSelectParts{"/config/Item", "B_ForceSeletPartItem", "True"};
inline constexpr ConfigKey UseFtp{"/config/FileTran", "B_userFtp", "False"};
inline constexpr ConfigKey ReturnToHealthCheck{"/config/MainForm", "B_useTiJian_ReturnPort", "False"};
inline constexpr ConfigKey ReturnToHis{"/config/MainForm", "B_useHis_ReturnPort", "False"};
inline constexpr ConfigKey UseHisPort{"/config/HIS", "useHisPort", "False"};
inline constexpr ConfigKey ReturnToHisOnPreview{"/config/HIS", "B_Retun_ToHisOnPrintView", "False"};
inline constexpr ConfigKey ReturnToHealthCheckOnPreview{"/config/HIS", "B_Retun_ToTJOnPrintView", "False"};
inline constexpr ConfigKey ReportFinishedToHis{"/config/HIS", "B_return_ReportFinsher", "False"};
inline constexpr ConfigKey FeeCheckGate{"/config/HIS", "FangLouFei_System", "False"};
inline constexpr ConfigKey UseExField0{"/config/CustomUI", "B_useExFieldBit0", "False"};
// The caption texts of the two extra yes/no fields start empty, unlike their switches, which start
// as "False".
inline constexpr ConfigKey ExField0Caption{"/config/CustomUI", "ExFieldBit0", ""};
inline constexpr ConfigKey UseExField1{"/config/CustomUI", "B_useExFieldBit1", "False"};
inline constexpr ConfigKey ExField1Caption{"/config/CustomUI", "ExFieldBit1", ""};

}  // namespace rezori::keys
