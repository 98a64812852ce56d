/*
 * Declares, as constant tables, every settings page with its groups and each group's controls. The
 * view turns these into widgets, and SettingsGroupStore fills and stores them. Each Control names
 * its widget kind, caption, object name and config key. Each Group binds a run of controls to a
 * button, or to every change when it has none, together with a running flag, a message and an
 * effect. A group's control order is the order of its values and of its writes, and its first
 * control feeds both the empty check and the effect.
 */
#include "workflow/settings/SettingsPages.h"

#include "core/config/CoreKeys.h"
#include "registration/calling/CallingKeys.h"

namespace rezori::settings {

namespace {

// The builders fill only kind, caption, object name and key, leaving store at ConfigXml and the
// INI file, choices and filter null. The wrappers below copy a control and change one aspect of
// it.
constexpr Control check(const char* caption, const char* name, ConfigKey key)
{
    return {ControlKind::CheckBox, caption, name, key};
}

constexpr Control number(const char* caption, const char* name, ConfigKey key)
{
    return {ControlKind::NumberField, caption, name, key};
}

constexpr Control text(const char* caption, const char* name, ConfigKey key)
{
    return {ControlKind::TextField, caption, name, key};
}

constexpr Control file(const char* caption, const char* name, ConfigKey key)
{
    return {ControlKind::FileField, caption, name, key};
}

constexpr Control memo(const char* caption, const char* name, ConfigKey key)
{
    return {ControlKind::MultiLineText, caption, name, key};
}

// Sets the name filter of a file field's picker, as *.jpg for the request-form file.
constexpr Control filtered(Control control, const char* filter)
{
    control.filter = filter;
    return control;
}

// A RunningValue control is skipped by store's writes but is still passed to runningValueChanged
// when its group is running. A click therefore changes behaviour without touching config.xml.
constexpr Control runningOnly(Control control)
{
    control.store = Store::RunningValue;
    return control;
}

// Moves the key to an INI file of the program folder. The key's section and attribute then name
// the INI section and key, and no running value is read or reported for it.
constexpr Control ini(Control control, const char* iniFile)
{
    control.store = Store::ProgramIni;
    control.iniFile = iniFile;
    return control;
}

// A check box that stores itself on every click.
#define CLICK(array, caption, name, section, attribute, def)                                                           \
    constexpr Control array[] = {check(caption, name, {section, attribute, def})};

// ---- 图像采集设置
constexpr Control kCaptureHotKey[] = {{ControlKind::HotKey, "捕捉图像的功能键:", "E_CapHotKey", keys::CaptureHotKey}};
constexpr Control kScanHotKey[] = {{ControlKind::HotKey, "扫描申请单功能键:", "E_ScanHotKey", keys::ScanHotKey}};
constexpr Control kCameraHotKey[] = {{ControlKind::HotKey, "高拍仪功能键:", "E_GpyHotKey", keys::DocumentCameraHotKey}};
constexpr Control kQuickHotKey[]
    = {{ControlKind::HotKey, "快速新建后台病人功能键:", "E_QuickHouTaiHotKey", keys::QuickBackgroundHotKey}};
// Its group is not running, so the new count is only written; the message tells the user it
// applies after logging in again.
constexpr Control kStripCapacity[] = {number("最多采集图片数量:", "E_CapCount", keys::StripCapacity)};
// Each CLICK line expands to a one-control array whose group has no button, so the check box is
// stored on every click.
CLICK(kCapBeep, "图像采集成功后声音提示", "CB_CapBeep", "/config/Capture", "Cap_Beep", "False")
CLICK(kBeepSpeaker, "使用声卡", "CB_BeepUseSpeaker", "/config/Capture", "B_BeepUseSpeaker", "False")
CLICK(kBufferButton, "显示图像缓冲区按钮", "CB_UseHouTaiCap", "/config/Capture", "UseHouTaiCap", "False")
constexpr ConfigKey kUseOtherRecordPath {"/config/录像", "UseOtherRecordPath", "False"};
// The switch appears alone here and is stored on each click. It appears again first in
// kOtherRecordPath, whose button writes it once more together with the path.
constexpr Control kOtherRecordSwitch[] = {check("启用其它录像存储路径", "CB_UseOtherRecordPath", kUseOtherRecordPath)};
constexpr Control kOtherRecordPath[] = {check("启用其它录像存储路径", "CB_UseOtherRecordPath", kUseOtherRecordPath),
    text("其它录像存储路径:", "E_OtherRecordPath", {"/config/录像", "OtherRecordPath", "d:\\"})};
// A text drop-down with an empty default, so the chosen server is stored as text.
constexpr Control kRecordServer[]
    = {{ControlKind::ChoiceText, "影像服务器:", "CB_OtherRecordPathTag", {"/config/录像", "OtherRecordPath_Tag", ""}}};
// The default COM1 is not a number, so the port is stored as text. Its group reopens the foot
// switch with that text and does not update running values.
constexpr Control kFootSwitchPort[]
    = {{ControlKind::ChoiceText, "端口:", "CB_FootSwitchPort", {"/config/FootSwich", "port", "COM1"}}};
CLICK(kFootSwitchOff, "打开", "CB_FootSwitchOff", "/config/FootSwich", "footswitchoff", "False")
CLICK(kFootSwitchRecord, "启用脚踏开关录像功能", "CB_FootSwichRecord", "/config/FootSwich", "FootSwich_Record", "False")
constexpr Control kFootSwitchDownTime[] = {number(
    "脚踏开关踏下后开始录像的秒数", "SE_FootSwichDownTime", {"/config/FootSwich", "FootSwich_DownTime_Start", "2"})};
// A number field: anything but an optional sign and digits, such as 1.5 or 1000ms, is refused with
// the field's name.
constexpr Control kFootSwitchDelay[]
    = {number("脚踏开关采集延时（毫秒）", "E_FootSwitchDelay", {"/config/FootSwich", "footswitchdelay", "1000"})};
// Each joystick button stores the index of one of these four actions. The defaults 0 to 3 give
// buttons 1 to 4 one action each.
constexpr const char* kJoyChoices = "前台采集|后台采集|开始录像|停止录像";
// Positional fields: after the key come the store, the INI file (none) and the choice list. One
// button saves the whole array, check box first.
constexpr Control kJoystick[] = {
    check("启用采集手柄", "CB_UseJoyControl", {"/config/Joy", "B_useJoyControl", "False"}),
    {ControlKind::ChoiceIndex, "按钮1", "CB_JoyBt1", {"/config/Joy", "I_joyBt1", "0"}, Store::ConfigXml, nullptr,
        kJoyChoices},
    {ControlKind::ChoiceIndex, "按钮2", "CB_JoyBt2", {"/config/Joy", "I_joyBt2", "1"}, Store::ConfigXml, nullptr,
        kJoyChoices},
    {ControlKind::ChoiceIndex, "按钮3", "CB_JoyBt3", {"/config/Joy", "I_joyBt3", "2"}, Store::ConfigXml, nullptr,
        kJoyChoices},
    {ControlKind::ChoiceIndex, "按钮4", "CB_JoyBt4", {"/config/Joy", "I_joyBt4", "3"}, Store::ConfigXml, nullptr,
        kJoyChoices},
    number("检测按钮是否按下的时钟周期(ms)", "E_JoyTimer", {"/config/Joy", "I_JoyTimer", "125"}),
    number("持续按下时,连续两次采集图像的时间间隔", "E_JoyDelayCanCap", {"/config/Joy", "I_JoyDelayCanCap", "500"}),
};
// These two keys are shared by the capture page's video-area group and the display page's
// video-window group. Both groups write the same config.xml entries, and only the capture group is
// running.
constexpr ConfigKey kVideoWidth {"/config/MainForm", "VideoWindow_width", "640"};
constexpr ConfigKey kVideoHeight {"/config/MainForm", "VideoWindow_height", "480"};
constexpr Control kVideoAreaSize[]
    = {number("宽度:", "E_VideoAreaWidth", kVideoWidth), number("高度:", "E_VideoAreaHeight", kVideoHeight)};
// An empty title is stored as it is, since the group sets no empty message.
constexpr Control kCameraTitle[] = {text("高拍仪程序标题", "E_GpyAppTitle", {"/config/GaoPaiYi", "Gpy_AppTitle", ""})};
// 800 ms by default; like every number field, it must be a strict 32-bit integer.
constexpr Control kCapDelay[]
    = {number("采集后延时取图时间(毫秒)", "E_CapDelay", {"/config/video", "ds_iCapDelay", "800"})};

// Group fields run: caption, button caption, button name, controls, running, message, effect,
// identifier, empty message. The four hot-key groups use identifiers 0 to 3. perform passes the
// identifier and the chosen code to registerHotKey once the key is saved. A code outside F2 to F12
// is refused before anything is written.
constexpr Group kCaptureGroups[] = {
    {"功能键", "设置", "B_CapHotKey", kCaptureHotKey, true, "功能键设置成功!", Effect::RegisterHotKey, 0},
    {"功能键", "设置", "B_ScanHotKey", kScanHotKey, true, "功能键设置成功!", Effect::RegisterHotKey, 1},
    {"功能键", "设置", "B_GpyHotKey", kCameraHotKey, true, "功能键设置成功!", Effect::RegisterHotKey, 2},
    {"功能键", "设置", "B_QuickHouTaiHotKey", kQuickHotKey, true, "功能键设置成功!", Effect::RegisterHotKey, 3},
    {"采集", "设置", "B_CapCount", kStripCapacity, false, "图片采集数量设置成功,程序重新登录后生效"},
    {"采集", nullptr, nullptr, kCapBeep, true},
    {"采集", nullptr, nullptr, kBeepSpeaker, true},
    {"采集", nullptr, nullptr, kBufferButton, true, nullptr, Effect::ShowBufferToolbarItem},
    {"录像", nullptr, nullptr, kOtherRecordSwitch, true},
    {"录像", "保存路径", "B_SaveOtherRecordPath", kOtherRecordPath, true, "保存成功!"},
    {"录像", "保存", "B_SaveRecordServer", kRecordServer, true, "保存成功!"},
    {"脚踏开关", nullptr, nullptr, kFootSwitchPort, false, nullptr, Effect::ReopenFootSwitch},
    {"脚踏开关", nullptr, nullptr, kFootSwitchOff, false},
    {"脚踏开关", nullptr, nullptr, kFootSwitchRecord, true},
    {"脚踏开关", nullptr, nullptr, kFootSwitchDownTime, true},
    {"脚踏开关", "保存", "B_SaveFootSwitchDelay", kFootSwitchDelay, false},
    {"采集操作手柄", "保存", "B_SaveJoy", kJoystick, true},
    {"视频区大小", "保存", "B_SaveVideoArea", kVideoAreaSize, true},
    {"高拍仪", "保存", "B_SaveGpyTitle", kCameraTitle, true},
    {"采集延时", "设置", "B_SaveCapDelay", kCapDelay, true},
};

// ---- 主界面显示设置
constexpr Control kToolbarExit[] = {check("在工具栏显示\"退出\"按钮", "CB_ToolbarExit", keys::ToolbarExit)};
constexpr Control kScreenAuto[] = {check("程序自动适应不同分辨率", "CB_ScreenAuto", keys::ScreenDisplayAuto)};
// Same keys as kVideoAreaSize. This group is not running, so readers keep the old size until the
// next start, as its message says.
constexpr Control kVideoWindowSize[]
    = {number("宽:", "E_VideoWindowWidth", kVideoWidth), number("高:", "E_VideoWindowHeight", kVideoHeight)};
// A running group: both values go to runningValueChanged once they are saved.
constexpr Control kScreenSize[] = {number("宽", "E_ScreenSelfWidth", keys::ScreenSelfWidth),
    number("高:", "E_ScreenSelfHeight", keys::ScreenSelfHeight)};
// The toolbar group is not running; ApplyToolbar is called after the store and is passed no value.
constexpr Group kDisplayGroups[] = {
    {"工具栏", nullptr, nullptr, kToolbarExit, false, nullptr, Effect::ApplyToolbar},
    {"分辨率", nullptr, nullptr, kScreenAuto, true},
    {"视频窗大小", "保存", "B_SaveVideoWindow", kVideoWindowSize, false, "保存视频窗宽度、高度成功，下次启动时生效!"},
    {"分辨率", "保存", "B_SaveScreenSize", kScreenSize, true, "保存成功下次启动时生效!"},
};

// ---- His接口
CLICK(kUseHis, "启用HIS接口", "CB_UseHisPort", "/config/HIS", "useHisPort", "False")
CLICK(kHisReturn, "启用HIS_直接回传接口", "CB_UseHisReturnPort", "/config/MainForm", "B_useHis_ReturnPort", "False")
CLICK(kHealthReturn, "启用体检_直接回传接口", "CB_UseTiJianReturnPort", "/config/MainForm", "B_useTiJian_ReturnPort",
    "False")
constexpr Control kLockHis[] = {check("登记时使用完his接口后，自动锁定接口", "CB_LockHisPort", keys::LockHisPort)};
CLICK(kReturnOnPreview, "打印预览时回传His结果", "CB_ReturnToHisOnPrintView", "/config/HIS", "B_Retun_ToHisOnPrintView",
    "False")
CLICK(kHealthOnPreview, "打印预览时回传His结果", "CB_ReturnToTJOnPrintView", "/config/HIS", "B_Retun_ToTJOnPrintView",
    "False")
CLICK(kReturnFinisher, "打印预览时回传His报告完成人", "CB_ReturnReportFinisher", "/config/HIS",
    "B_return_ReportFinsher", "False")
CLICK(kEasyHis, "使用简单接口模式", "CB_UseEasyHisPort", "/config/HIS", "B_UseEasyHisPort", "False")
// The HIS connection file goes into config.ini [his] first, then config.xml.
constexpr Control kHisLink[] = {
    ini(file("His数据库连接文件", "E_HisDBLinkIni", {"his", "HisDBLink", ""}), "config.ini"),
    file("His数据库连接文件", "E_HisDBLink", {"/config/HIS", "HisDBlink", ""}),
};
// The switch and the upload address are stored together by one button, switch first.
constexpr Control kWebUpload[] = {check("启用HIS接口", "CB_UseWebUpload", {"/config/pacs", "B_useWebUpload", "False"}),
    text("WebServices上传地址", "E_WebUploadAddress", {"/config/pacs", "S_WebUPloadAddress", ""})};
constexpr Control kEmr[] = {text("电子病例标识", "E_EmrTag", {"/config/emr", "emr_tag", ""})};
// The connection-file group writes its config.ini key and then its config.xml key, one value each.
// As a non-running group, it reports neither to runningValueChanged.
constexpr Group kHisGroups[] = {
    {"HIS", nullptr, nullptr, kUseHis, true},
    {"HIS", nullptr, nullptr, kHisReturn, true},
    {"HIS", nullptr, nullptr, kHealthReturn, true},
    {"HIS", nullptr, nullptr, kLockHis, true},
    {"HIS", nullptr, nullptr, kReturnOnPreview, true},
    {"HIS", nullptr, nullptr, kHealthOnPreview, true},
    {"HIS", nullptr, nullptr, kReturnFinisher, true},
    {"HIS", nullptr, nullptr, kEasyHis, true},
    {"His数据库连接文件", "保存", "B_SaveHisDBLink", kHisLink, false},
    {"Web上传设置", "保存", "B_SaveWebUpload", kWebUpload, true},
    {"电子病例", "确定", "B_SaveEmrTag", kEmr, true},
};

// ---- 其它设置
constexpr Control kRichWidth[] = {number("文本编辑器宽度", "E_RichWidth", {"/config/报告编辑器", "RichWidth", "620"})};
// Minutes after completion during which a report may still be edited. The value must be a strict
// integer and is passed to the running readers once saved.
constexpr Control kEditLimit[]
    = {number("报告完成后多少分钟后不允许再修改报告", "E_ReportEditTimeLimit", keys::ReportEditTimeLimit)};
// Defaults are 720 by 576; both numbers must pass before either is written.
constexpr Control kZoomSize[]
    = {number("宽", "E_DongTaiFangDaWidth", {"/config/dongtaifangda", "i_DongTaiFangDaWidth", "720"}),
        number("高", "E_DongTaiFangDaHeight", {"/config/dongtaifangda", "i_DongTaiFangDaHeight", "576"})};
// The same AutoFreeMemory key appears on the system page; both groups run MemoryTrim with the new
// check state.
constexpr Control kAutoFreeMemory[] = {check("Auto Free Memory!", "CB_AutoFreeMemoryOther", keys::AutoFreeMemory)};
constexpr Control kOpenLast[]
    = {check("打开软件后默认打开最后一个病例!", "CB_OpenLastPatient", keys::OpenLastExaminationAtStart)};
constexpr Control kDeleteEmpty[] = {check("强制删除空病例", "CB_DeleteEmptyBingLi", keys::DeleteEmptyExaminations)};
constexpr Control kForceAutoSave[] = {check("强制自动保存病例", "CB_ForceAutoSave", keys::ForceAutoSave)};
constexpr Control kNewAfterPrint[]
    = {check("打印完成后自动建新病例", "CB_CreateNewPatientAfterPrinted", keys::NewExaminationAfterPrinting)};
constexpr Control kTodayAround[]
    = {check("当日列表默认检索前后各一天的日期", "CB_TodayListAroundToday", keys::TodayListAroundToday)};
constexpr Control kSaveWhenNameEdited[]
    = {check("当姓名被修改时自动执行保存", "CB_AutoSaveWhenNameEdited", keys::AutoSaveWhenNameEdited)};
// The remaining CLICK switches of this page keep their own section, attribute and default inline,
// and each stores itself on click.
CLICK(kModAutoSend, "选择完检查部位后，自动发送默认正常模板!", "CB_ModAutoSend", "/config/模板", "ModAutoSend", "False")
CLICK(kHintSelected, "发送默认模板后，在报告中启用启条选择功能！", "CB_ModSendHintSelected", "/config/模板",
    "ModSend_HintSelected", "False")
CLICK(kNumberPlusOne, "超声号自动加1", "CB_NumberPlusOne", "/config/超声号", "超声号自动加1", "True")
CLICK(kGridCut, "保存或打印时自动裁剪测量表格", "CB_UseGridJpgCut", "/config/测量表格", "B_useGridjpgCut", "True")
CLICK(kDeleteEnter, "打印报告前自动删除多余的回车换行.", "CB_DeleteEnter", "/config/报告编辑器", "DeleteEnter", "False")
CLICK(kPartGrid, "检查部位关联表格", "CB_JcBWUseGrid", "/config/part", "B_JcBWuseGrid", "False")
CLICK(kDynamicZoom, "启用图像动态放大功能", "CB_UseImgDongTaiFanda", "/config/part", "B_useImgDongTaiFanda", "False")
CLICK(kJieHeLinChuang, "新建病例时自动插入“结合临床”", "CB_AutoInsertJieHeLinchuan", "/config/MainForm",
    "B_AutoInsertJieHeLinchuan", "False")
CLICK(kForceYinYang, "强制阴阳性提示", "CB_ForceYinYanXing", "/config/YinYangXing", "B_ForceYinYanXing", "False")
CLICK(kPartWindow, "新建病例时显示检查部位选择框", "CB_UsePartWindow", "/config/模板", "usePartWindow", "False")
CLICK(kWordTable, "启用Word测量表格", "CB_UseWordCeLiang", "/config/CeLiang", "B_UseWordCeLiang", "False")
CLICK(kFirstImage, "编辑报告时自动插入第一幅图", "CB_UseFirstImgToPrintBox", "/config/report",
    "B_useFirstImgToPrintBox", "False")
CLICK(kStatusSplit, "采集图像和报告状态分离", "CB_CapRptStatusSplit", "/config/WriteReport", "B_capRptStatusSplite",
    "False")
CLICK(kForceItem, "强制选择检查项目", "CB_ForceSelectPartItem", "/config/Item", "B_ForceSeletPartItem", "True")
CLICK(kTabMeasure, "显示测量选项卡", "CB_UseTabCeliang", "/config/RightTab", "B_UseTab_Celiang", "False")
CLICK(kCommonTemplates, "显示常用模板", "CB_UseChangYongMode", "/config/模板", "useChangYongMode", "False")
CLICK(kMyTemplates, "显示我的模板", "CB_UseThirdMode", "/config/模板", "UseThirdMode", "False")
CLICK(kTabPhrases, "显示常用词条选项卡", "CB_UseTabChangYongCiTiao", "/config/RightTab", "B_useTab_ChangYongCiTiao",
    "False")
CLICK(kTabSymbols, "显示特殊符号选项卡", "CB_UseTabTeShuFuHao", "/config/RightTab", "B_UseTab_TeShuFuHao", "False")
CLICK(kTabRegistration, "显示登记信息选项卡", "CB_UseTabDengJiInfo", "/config/RightTab", "B_UseTab_DengJiInfo", "False")
CLICK(kTitleBackground, "显示标题栏后台采集开关", "CB_UseTitleOpenHouTaiCap", "/config/RightTab",
    "B_useTitleOpenHouTaiCap", "True")
CLICK(kDirectPrint, "显示直接打印按钮", "CB_ShowDirectPrintButton", "/config/MainFrom", "B_ShowDirectPrintButton",
    "False")
constexpr Group kOtherGroups[] = {
    {"报告编辑器", "设置", "B_SaveRichWidth", kRichWidth, false},
    {"报告修改期限", "生效", "B_SaveReportEditTimeLimit", kEditLimit, true, "设置成功"},
    {"动态放大", "存", "B_SaveDongTaiFangDa", kZoomSize, true},
    {"选项", nullptr, nullptr, kModAutoSend, true},
    {"选项", nullptr, nullptr, kAutoFreeMemory, true, nullptr, Effect::MemoryTrim},
    {"选项", nullptr, nullptr, kOpenLast, true},
    {"选项", nullptr, nullptr, kHintSelected, true},
    {"选项", nullptr, nullptr, kNumberPlusOne, false},
    {"选项", nullptr, nullptr, kGridCut, true},
    {"选项", nullptr, nullptr, kDeleteEnter, true},
    {"选项", nullptr, nullptr, kNewAfterPrint, true},
    {"选项", nullptr, nullptr, kPartGrid, true},
    {"选项", nullptr, nullptr, kDynamicZoom, true},
    {"选项", nullptr, nullptr, kJieHeLinChuang, true},
    {"选项", nullptr, nullptr, kForceYinYang, true},
    {"选项", nullptr, nullptr, kDeleteEmpty, true},
    {"选项", nullptr, nullptr, kForceAutoSave, true},
    {"选项", nullptr, nullptr, kPartWindow, true},
    {"选项", nullptr, nullptr, kWordTable, true},
    {"选项", nullptr, nullptr, kFirstImage, true},
    {"选项", nullptr, nullptr, kStatusSplit, true},
    {"选项", nullptr, nullptr, kTodayAround, true},
    {"选项", nullptr, nullptr, kSaveWhenNameEdited, true},
    {"选项", nullptr, nullptr, kForceItem, true},
    {"界面显示配置", nullptr, nullptr, kTabMeasure, true},
    {"界面显示配置", nullptr, nullptr, kCommonTemplates, true},
    {"界面显示配置", nullptr, nullptr, kMyTemplates, true},
    {"界面显示配置", nullptr, nullptr, kTabPhrases, true},
    {"界面显示配置", nullptr, nullptr, kTabSymbols, true},
    {"界面显示配置", nullptr, nullptr, kTabRegistration, true},
    {"界面显示配置", nullptr, nullptr, kTitleBackground, true, nullptr, Effect::ShowBackgroundCaptureSwitch},
    {"界面显示配置", nullptr, nullptr, kDirectPrint, true},
};

// ---- PACS
constexpr Control kOpenDicom[] = {check("启动时启动Dicom图像接收模块", "CB_OpenDicom", keys::OpenDicom)};
CLICK(
    kDicomTab, "显示Dicom图像接收列表", "CB_UseDicomReceivedImgTab", "/config/pacs", "useDicomReceivedImgTab", "False")
constexpr Control kStartWorkList[] = {check("启动时启动WorkList模块", "CB_StartWorkListMode", keys::StartWorkList)};
constexpr Control kCloseFireTran[]
    = {check("作为单机版使用时关闭图像转发模块", "CB_CloseFireTran", keys::FileTransferClosed)};
CLICK(
    kOutDir, "启用输出图像目录\"当前记录图像路径\\out\"", "CB_UseOutImgDir", "/config/pacs", "B_UseOutImgDir", "False")
// The DICOM receiving module reads its settings from this file of the
// program folder; "{program}" and "{room}" stand for the program folder and
// the station's room.
constexpr const char* kDicomStorageIni = "DcmKit/DicomStorage.ini";
// All four keys go to DcmKit/DicomStorage.ini, which store loads once, updates, and saves after
// creating DcmKit if needed. The defaults are filled in at read time:
// {program}DcmKit/Connect_Local.udl becomes a path under the program folder, and {room} becomes
// the station's room name. PORT is a text field, so it is not checked as a number. The name
// drop-down stays text because INI controls never store integers.
constexpr Control kDicomStorage[] = {
    ini(file("数据连接", "E_DicomUdlPath", {"DicomStorage", "UDL_Path", "{program}DcmKit/Connect_Local.udl"}),
        kDicomStorageIni),
    ini({ControlKind::ChoiceText, "诊宝名称", "CB_DicomLocalName", {"DicomStorage", "LocalName", "{room}"}},
        kDicomStorageIni),
    ini(text("PORT", "E_DicomLocalPort", {"DicomStorage", "Localport", "15000"}), kDicomStorageIni),
    ini(text("AE", "E_DicomAETitle", {"DicomStorage", "AETitle", "RZ"}), kDicomStorageIni),
};
// A second INI under DcmKit; its path is again relative to the program folder.
constexpr const char* kWorkListIni = "DcmKit/WLFetch.ini";
// The first three keys go to the INI and the last to config.xml. The group is running, yet only
// the config.xml key reaches runningValueChanged.
constexpr Control kWorkList[] = {
    ini(text("本机AE(WorkList SCP AE)", "E_WorkListLocalAE", {"WLFetch", "LocalAE", "AE"}), kWorkListIni),
    ini(text("本机PORT(WorkList SCP PORT)", "E_WorkListPort", {"WLFetch", "Port", "1000"}), kWorkListIni),
    ini(file("数据连接", "E_WorkListUdlPath", {"WLFetch", "UDL_Path", "{program}DcmKit/Connect_Local.udl"}),
        kWorkListIni),
    text("设备AE(WorkList Scu AE)", "E_WorkListScuAE", {"/config/pacs", "Pacs_workListScu_AE", "ge"}),
};
// The Dicom Storage group is INI-only and not running, yet its store still saves config.xml, since
// INI controls set the written flag.
constexpr Group kPacsGroups[] = {
    {"PACS", nullptr, nullptr, kOpenDicom, true},
    {"PACS", nullptr, nullptr, kDicomTab, true},
    {"PACS", nullptr, nullptr, kStartWorkList, true},
    {"PACS", nullptr, nullptr, kCloseFireTran, true},
    {"PACS", nullptr, nullptr, kOutDir, true},
    {"Dicom Storage(图像接收模块)", "保存", "B_SaveDicomStorage", kDicomStorage, false, "保存成功!"},
    {"WorkList(SCP)登记模块配置", "保存", "B_SaveWorkList", kWorkList, true, "保存成功!"},
};

// ---- 系统设置
CLICK(kAutoSave, "启用", "CB_AutoSave", "/config/Store", "AutoSave", "False")
constexpr Control kAutoSaveMinutes[] = {{ControlKind::ChoiceText, "间隔时间:", "CB_AutoSaveTime", keys::AutoSaveMinutes,
    Store::ConfigXml, nullptr, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|20|25|30"}};
// Same key as kAutoFreeMemory on the other page.
constexpr Control kAutoFreeMemorySystem[] = {check("自动释放内存", "CB_AutoFreeMemory", keys::AutoFreeMemory)};
// Turning demo on copies demptemp.bmp over temp.bmp in the program folder when the former exists;
// the group is not running.
constexpr Control kDemo[] = {check("演示", "CB_Demo", keys::Demo)};
constexpr Control kNetMonitor[] = {check("软件启动时自动开启网络监测模块", "CB_NetMonitor", keys::NetMonitor),
    file("网络监测程序完整路径", "E_NetMonitorPath", keys::NetMonitorPath)};
// The share is mounted by the system (fstab or autofs); its password stays
// out of config.xml, and "测试" checks that the mapped folder is reachable.
constexpr Control kShare[] = {
    check("软件启动时自动登录映射服力器共享路径", "CB_NetuseSharePathOnStart", keys::NetuseSharePathOnStart),
    file("共享路径地址:", "E_ServerSharePath", keys::ServerSharePath),
    text("用户名:(域名\\用户名)", "E_ServerUser", keys::ServerUser),
};
// The auto-save interval is a text drop-down of fixed minute counts. It is stored as a number only
// if its key's default parses as an integer.
constexpr Group kSystemGroups[] = {
    {"自动保存", nullptr, nullptr, kAutoSave, false},
    {"自动保存", nullptr, nullptr, kAutoSaveMinutes, false},
    {"自动保存", nullptr, nullptr, kAutoFreeMemorySystem, true, nullptr, Effect::MemoryTrim},
    {"程序功能", nullptr, nullptr, kDemo, false, nullptr, Effect::CopyDemoBitmap},
    {"网络监测保护", "保存", "B_SaveNetMonitor", kNetMonitor, true},
    {"服务器共享路径自动登录", "保存", "B_SaveServerShare", kShare, true, "保存成功!"},
};

// ---- 叫号系统
constexpr Control kCallingSwitch[] = {check("使用叫号系统", "CB_UseJH", keys::UseCallingSystem)};
// Repeats kCallingSwitch's control so the button writes the switch together with port and IP; the
// port must be a strict integer.
constexpr Control kCallingScreen[] = {check("使用叫号系统", "CB_UseJH", keys::UseCallingSystem),
    number("端口:", "E_JHPort", keys::CallingSystemPort), text("电视机主机IP:", "E_JHScreenIp", keys::CallingSystemIp)};
// A click-stored check box whose group carries a message, so the message is shown after each
// click's store.
constexpr Control kCallLock[] = {check("叫号后锁定 (秒)", "CB_LockAfterHJ", keys::LockAfterCall)};
constexpr Control kCallLockTime[] = {number("叫号后锁定 (秒)", "E_LockTime", keys::CallLockSeconds)};
CLICK(kWorkListToRegistration, "工作列表功能打开登记列表", "CB_NZHjlstToDengJilst", "/config/叫号系统",
    "B_NZHjlstToDengJilst", "False")
constexpr Control kRequestForm[] = {check("提示扫描申请单", "CB_HintSanSQD", {"/config/SQD", "B_HintSanSQD", "False"}),
    filtered(file("快速扫描仪生成本地文件名称", "E_SQDLocalFn", {"/config/SQD", "S_SQD_LocalFn", ""}), "*.jpg"),
    check("主界面显示查看申请单按钮", "CB_DisplaySQDViewButton",
        {"/config/SQD", "B_DisplaySQDViewButtonOnMainForm", "False"})};
// The three memo fields are stored with every line ended by CR LF and shown back without them. IP
// and port come before them in the saved order.
constexpr Control kRoomScreen[] = {
    check("启用诊室门前小屏", "CB_UseRoomScreen", keys::UseRoomScreen),
    text("小屏IP:", "E_RoomScreenIp", keys::RoomScreenIp),
    number("端口：", "E_RoomScreenPort", keys::RoomScreenPort),
    memo("小屏通讯格式字串Fmt", "M_RoomScreenMask", keys::RoomScreenPatientTemplate),
    memo("小屏通讯格式字串Tips", "M_RoomScreenTips", keys::RoomScreenTipsTemplate),
    memo("提示语", "M_RoomScreenHint", keys::RoomScreenHint),
};
constexpr Group kCallingGroups[] = {
    {"叫号系统", nullptr, nullptr, kCallingSwitch, true},
    {"叫号系统", "保存", "B_SaveJH", kCallingScreen, true},
    {"叫号系统", nullptr, nullptr, kCallLock, true, "保存成功!"},
    {"叫号系统", "保存", "B_SaveLockTime", kCallLockTime, true, "保存成功!"},
    {"叫号系统", nullptr, nullptr, kWorkListToRegistration, true},
    {"申请单", "保存", "B_SaveSQD", kRequestForm, true, "保存成功"},
    {"诊室门前小屏配置参数", "保存", "B_SaveRoomScreen", kRoomScreen, true},
};

// ---- 医院信息
constexpr Control kHospitalName[] = {text("医院名称", "E_HospitalName", keys::HospitalName)};
// The empty message "" makes an empty hospital name store nothing and show nothing. Effect::None
// and identifier 0 are spelled out only to reach that field.
constexpr Group kHospitalGroups[] = {
    {"医院名称", "保存医院名称", "B_SaveHospitalName", kHospitalName, false, "医院名称设置成功，重新登录时生效!",
        Effect::None, 0, ""},
};

// ---- 备用扩展字段: the title, then the switch.
constexpr Control kExtension1[]
    = {text("字段名称:ExFiedNvarchar0", "E_ExFiedNvarchar0", {"/config/CustomUI", "ExFiedNvarchar0", ""}),
        check("启用", "CB_UseExFiedNvarchar0", {"/config/CustomUI", "B_useExFiedNvarchar0", "False"})};
// Like kExtension1: the title comes first, then its switch, and one button writes both. An empty
// title is stored, since no empty message is set.
constexpr Control kExtension2[]
    = {text("字段名称:ExFieldBit0", "E_ExFieldBit0", {"/config/CustomUI", "ExFieldBit0", ""}),
        check("启用", "CB_UseExFieldBit0", {"/config/CustomUI", "B_useExFieldBit0", "False"})};
constexpr Control kExtension3[]
    = {text("字段名称:ExFieldBit1", "E_ExFieldBit1", {"/config/CustomUI", "ExFieldBit1", ""}),
        check("启用", "CB_UseExFieldBit1", {"/config/CustomUI", "B_useExFieldBit1", "False"})};
constexpr Group kExtensionGroups[] = {
    {"扩展1", "保存", "B_SaveExtension1", kExtension1, false, "完成!"},
    {"扩展2", "保存", "B_SaveExtension2", kExtension2, false, "完成!"},
    {"扩展3", "保存", "B_SaveExtension3", kExtension3, false, "完成!"},
};

// ---- 网络连接
constexpr Control kServer[] = {
    text("服务器", "E_ServerIp", keys::ServerIp),
    text("数据库服务端口", "E_ServerPort", keys::ServerPort),
    check("检测到Ping不能服务器后自动终止程序", "CB_CheckNetConnect", keys::CheckNetConnect),
    check("检测到连接不上数据库服务端口后自动终止程序", "CB_CheckSqlServerPort", keys::CheckSqlServerPort),
};
CLICK(kUseFtpUpload, "使用Ftp上传文件(发消息到ImgRecv)", "CB_UseFtp", "/config/FileTran", "B_userFtp", "False")
// A click on a download switch sets only its running value; "保存" writes it.
constexpr Control kUncDownload
    = check("启用共享路径下载图像功能", "CB_UseUNCDownFile", {"/config/FileTrans", "B_useUNCDownFile", "True"});
// Declared as single controls, not arrays, so each can serve both a RunningValue click copy and
// the file-transfer group that writes it.
constexpr Control kFtpDownload
    = check("使用Ftp下载图像", "CB_UseFTPDownFile", {"/config/FileTrans", "B_UseFTPDownFile", "False"});
// Clicking these sets only the running value. store skips the write and, with nothing written,
// does not save config.xml.
constexpr Control kUncDownloadClick[] = {runningOnly(kUncDownload)};
constexpr Control kFtpDownloadClick[] = {runningOnly(kFtpDownload)};
// The button writes both switches to config.xml along with the FTP fields. The password is a
// masked field stored as text, and the port must be a strict integer.
constexpr Control kFileTransfer[] = {
    kUncDownload,
    kFtpDownload,
    text("Ftp服务器", "E_FtpServer", {"/config/FileTrans", "RftpInfo_server", ""}),
    text("Ftp用户", "E_FtpUser", {"/config/FileTrans", "RftpInfo_user", ""}),
    {ControlKind::PasswordField, "Ftp密码", "E_FtpPassword", {"/config/FileTrans", "RftpInfo_pwd", ""}},
    text("Ftp根目录", "E_FtpRootDir", {"/config/FileTrans", "RftpInfo_rootDir", "/"}),
    number("Ftp端口", "E_FtpPort", {"/config/FileTrans", "RftpInfo_port", "21"}),
};
constexpr Group kNetworkGroups[] = {
    {"服务器信息", "保存", "B_SaveServerInfo", kServer, true},
    {"Ftp文件传输", nullptr, nullptr, kUseFtpUpload, true},
    {"Ftp文件传输", nullptr, nullptr, kUncDownloadClick, true},
    {"Ftp文件传输", nullptr, nullptr, kFtpDownloadClick, true},
    {"Ftp文件传输", "保存", "B_SaveFileTransfer", kFileTransfer, true},
};

// ---- pages with database tables keep a few stored controls of their own
CLICK(kRememberDiagnosis, "自动记忆临床诊断", "CB_AutoRememberLCZD", "/config/LCZD", "B_AutoRemberLCZD", "False")
constexpr Control kDefaultDevice[] = {text("设备型号", "E_DeviceModel", keys::DefaultDeviceModel)};
// The device-model group refuses an empty model with its message, unless the caller passes
// EmptyCheck::None, as the device grid's 默认 item does.
constexpr Group kClinicalGroups[] = {
    {"临床信息", nullptr, nullptr, kRememberDiagnosis, true},
    {"设备型号", "默认", "B_DefaultDeviceModel", kDefaultDevice, false, nullptr, Effect::None, 0, "未选择设备型号！"},
};
// The filter text is stored as entered, empty text included.
constexpr Control kRoomFilter[] = {text("允许查看的诊室", "E_RoomFilter", {"/config/Room", "Room_filterString", ""})};
// The station's room name. The {room} placeholder of INI defaults reads this key, and storing it
// runs RoomLabel with the new text.
constexpr Control kRoomName[] = {{ControlKind::ChoiceText, "本诊室名称", "CB_WorkRoomName", keys::WorkRoomName}};
constexpr Group kRoomGroups[] = {
    {"站点", "保存", "B_SaveRoomFilter", kRoomFilter, true, "保存成功!"},
    {"站点", "确定", "B_SaveWorkRoomName", kRoomName, true, nullptr, Effect::RoomLabel},
};

#undef CLICK

// Page fields: tree entry, caption, object name, groups. The three pages with an empty span have
// no controls for the group store; RequestingDoctors edits the departments of 临床科室.
constexpr Page kPages[] = {
    {"申请科室", "临床科室", "TS_Departments", {}},
    {"临床信息", "临床信息", "TS_ClinicalInfo", kClinicalGroups},
    {"图像采集设置", "图像采集设置", "TS_Capture", kCaptureGroups},
    {"站点管理", "站点管理", "TS_Rooms", kRoomGroups},
    {"主界面显示设置", "主界面显示设置", "TS_Display", kDisplayGroups},
    {"His接口", "His接口", "TS_His", kHisGroups},
    {"其它设置", "其它设置", "TS_Other", kOtherGroups},
    {"PACS", "PACS", "TS_Pacs", kPacsGroups},
    {"系统", "系统设置", "TS_System", kSystemGroups},
    {"叫号/登记系统", "叫号系统", "TS_Calling", kCallingGroups},
    {"医院信息", "医院信息", "TS_Hospital", kHospitalGroups},
    {"扩展字段", "备用扩展字段", "TS_Extension", kExtensionGroups},
    {"网络连接", "网络连接", "TS_Network", kNetworkGroups},
    {"用户管理", "用户管理", "TS_Users", {}},
    {"存储路径", "存储路径", "TS_StorageRoots", {}},
};

}  // namespace

// The span points into the static kPages, so it stays valid for the whole run.
std::span<const Page> settingsPages()
{
    return kPages;
}

}  // namespace rezori::settings
