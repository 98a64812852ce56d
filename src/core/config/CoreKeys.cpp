/*
 * Gathers the fifty keys of CoreKeys.h, in their declared order, into one array for checking a new
 * station's config.xml. A key added to the header reaches that check only once it is also listed
 * here.
 */
#include "core/config/CoreKeys.h"

#include <array>

namespace rezori::keys {

std::span<const ConfigKey> coreKeys()
{
    // static keeps the array alive for the whole program, so the returned span never dangles;
    // std::array deduces its size from the list.
    static constexpr std::array all {
        MainDBLinkFile,
        Demo,
        ServerIp,
        ServerPort,
        CheckNetConnect,
        CheckSqlServerPort,
        ServerSharePath,
        ServerUser,
        ServerPassword,
        NetuseSharePathOnStart,
        WorkRoomName,
        WorkRoomClass,
        NumberCounter,
        NumberPrefix,
        NumberSeparator,
        NumberDateFormat,
        ReportEditTimeLimit,
        ForceAutoSave,
        DeleteEmptyExaminations,
        AutoSaveMinutes,
        AutoSaveWhenNameEdited,
        OpenLastExaminationAtStart,
        NewExaminationAfterPrinting,
        AutoFreeMemory,
        ScreenDisplayAuto,
        ScreenSelfWidth,
        ScreenSelfHeight,
        HospitalLogo,
        HospitalName,
        MainSplitter,
        DefaultDeviceModel,
        LockHisPort,
        ToolbarHistory,
        ToolbarObstetrics,
        ToolbarCardiac,
        ToolbarMeasurement,
        ToolbarExit,
        CaptureHotKey,
        ScanHotKey,
        DocumentCameraHotKey,
        QuickBackgroundHotKey,
        StripCapacity,
        CardKind,
        WordPrint,
        StartWorkList,
        OpenDicom,
        FileTransferClosed,
        NetMonitor,
        NetMonitorPath,
        TodayListAroundToday,
    };
    return all;
}

}  // namespace rezori::keys
