/*
 * Declares each config.xml key that the core and the shell read, with its section path, attribute
 * and default text, as constexpr values that readString, readInteger and readBool take directly.
 * Section and attribute names are matched byte for byte and case-sensitively against existing
 * files, so each must stay spelled exactly as written. Integer defaults are decimal text and
 * boolean defaults are "True" or "False", the forms the readers parse.
 */
#pragma once

#include "core/config/ConfigKey.h"

#include <span>

namespace rezori::keys {

// Keys the application core reads at start-up.
inline constexpr ConfigKey MainDBLinkFile {"/config/DataBase", "MainDBLinkFile", ""};
// Read with readBool, an absent attribute gives false.
inline constexpr ConfigKey Demo {"/config/Application", "Demo", "False"};
inline constexpr ConfigKey ServerIp {"/config/NetCheck", "s_ServerIp", "127.0.0.1"};
inline constexpr ConfigKey ServerPort {"/config/NetCheck", "s_ServerPort", "80"};
inline constexpr ConfigKey CheckNetConnect {"/config/NetCheck", "B_CheckNetconect", "False"};
inline constexpr ConfigKey CheckSqlServerPort {"/config/NetCheck", "B_CheckSqlServerPort", "False"};
inline constexpr ConfigKey ServerSharePath {"/config/ServerStore", "S_ServerSahrePath", ""};
inline constexpr ConfigKey ServerUser {"/config/ServerStore", "S_serverUser", ""};
inline constexpr ConfigKey ServerPassword {"/config/ServerStore", "S_ServerPwd", ""};
inline constexpr ConfigKey NetuseSharePathOnStart {"/config/ServerStore", "B_NetuseSharePathOnStart", "False"};
inline constexpr ConfigKey WorkRoomName {"/config/WorkRoom", "WorkRoomName", "超声一室"};
// "/config/Workroom" differs in case from the "/config/WorkRoom" above, so these two keys live in
// two sibling sections, and forcing both creates two elements.
inline constexpr ConfigKey WorkRoomClass {"/config/Workroom", "WorkRoomClass", "超声一科"};
// Non-ASCII section names such as this one pass the store's name check, which accepts any
// character above 0x7F.
inline constexpr ConfigKey NumberCounter {"/config/超声号", "NO", "0"};
inline constexpr ConfigKey NumberPrefix {"/config/超声号", "前缀", "cs"};
inline constexpr ConfigKey NumberSeparator {"/config/超声号", "分隔符", "-"};
inline constexpr ConfigKey NumberDateFormat {"/config/超声号", "日期格式", "yyyy-mm-dd"};
// Read through readInteger, a stored value that is not a decimal 32-bit integer throws
// Error(Conversion) rather than giving 120.
inline constexpr ConfigKey ReportEditTimeLimit {"/config/Competence", "I_FenZhong_ReportEditTimeLimt", "120"};
inline constexpr ConfigKey ForceAutoSave {"/config/Store", "ForceAutoSave", "False"};
// The C++ name and the stored attribute differ; only the attribute in the string reaches the file.
inline constexpr ConfigKey DeleteEmptyExaminations {"/config/Store", "DeleteEmptyBingLI", "False"};
inline constexpr ConfigKey AutoSaveMinutes {"/config/Store", "autosavetime", "1"};
inline constexpr ConfigKey AutoSaveWhenNameEdited {"/config/AutoSave", "B_AutoSaveWhenNameEdited", "True"};
inline constexpr ConfigKey OpenLastExaminationAtStart {"/config/Patient", "Default_OpenLastPatient", "False"};
// Lowercase "patient" makes this a section apart from "/config/Patient" above.
inline constexpr ConfigKey NewExaminationAfterPrinting {"/config/patient", "CreateNewPatientArterPrinted", "True"};
inline constexpr ConfigKey AutoFreeMemory {"/config/other", "AutoFreeMemory", "False"};
inline constexpr ConfigKey ScreenDisplayAuto {"/config/Display", "ScreenDisplayTag_Auto", "False"};
inline constexpr ConfigKey ScreenSelfWidth {"/config/Display", "screenSelfWidth", "1440"};
inline constexpr ConfigKey ScreenSelfHeight {"/config/Display", "screenselftHeight", "900"};
inline constexpr ConfigKey HospitalLogo {"/config/医院", "院标", ""};
inline constexpr ConfigKey HospitalName {"/config/医院", "医院名称", "xx人民医院"};
inline constexpr ConfigKey MainSplitter {"/config/mainform", "mainsplter", "999"};
inline constexpr ConfigKey DefaultDeviceModel {"/config/设备", "设备型号", ""};
inline constexpr ConfigKey LockHisPort {"/config/HIS", "B_LockHisPort", "False"};

// Keys of the shell: toolbar choices, hot keys, strip size, card kind,
// auxiliary programs.
inline constexpr ConfigKey ToolbarHistory {"/config/MainForm/toolbar", "lishi", "False"};
inline constexpr ConfigKey ToolbarObstetrics {"/config/MainForm/toolbar", "canke", "False"};
inline constexpr ConfigKey ToolbarCardiac {"/config/MainForm/toolbar", "xinzang", "False"};
inline constexpr ConfigKey ToolbarMeasurement {"/config/MainForm/toolbar", "celing", "False"};
inline constexpr ConfigKey ToolbarExit {"/config/MainForm/toolbar", "tuichu", "False"};
inline constexpr ConfigKey CaptureHotKey {"/config/Capture", "caphotkey", "118"};
inline constexpr ConfigKey ScanHotKey {"/config/Capture", "scanhotkey", "120"};
inline constexpr ConfigKey DocumentCameraHotKey {"/config/Capture", "gpy_hotkey", "121"};
inline constexpr ConfigKey QuickBackgroundHotKey {"/config/Capture", "QuickHouTai_hotkey", "122"};
inline constexpr ConfigKey StripCapacity {"/config/Capture", "capcont", "40"};
inline constexpr ConfigKey CardKind {"/config/VideoCard", "type", "0"};
inline constexpr ConfigKey WordPrint {"/config/Print", "WordPrint", "False"};
inline constexpr ConfigKey StartWorkList {"/config/pacs", "B_StartWorkListMOde", "False"};
inline constexpr ConfigKey OpenDicom {"/config/pacs", "opendicom", "False"};
// The store drops empty pieces when it splits on '/', so the missing leading slash does not change
// which element is found.
inline constexpr ConfigKey FileTransferClosed {"config/FireTran", "B_ClosrFireTran", "False"};
inline constexpr ConfigKey NetMonitor {"/config/Net", "B_NetMontor", "False"};
inline constexpr ConfigKey NetMonitorPath {"/config/Net", "S_NetMontorPath", ""};
// This is the last key; coreKeys() in CoreKeys.cpp must list any key added here.
inline constexpr ConfigKey TodayListAroundToday {"/config/TodayList", "B_useCurrentList_BeforeAndAfterOnday", "False"};

// Every key above: a new station's config.xml carries each with its default.
std::span<const ConfigKey> coreKeys();

}  // namespace rezori::keys
