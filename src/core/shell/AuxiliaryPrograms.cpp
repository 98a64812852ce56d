/*
 * Starts up to four helper programs, each gated by its own configuration flag, through
 * StartProgramIfIdle so that none starts twice; the image-transfer program starts unless its
 * closed flag is set.
 */
#include "core/shell/AuxiliaryPrograms.h"

#include "core/config/CoreKeys.h"
#include "core/process/SiblingPrograms.h"
#include "core/station/PathMap.h"

namespace rezori {

void startAuxiliaryPrograms(TSystemParams& params, const PathMap& paths, const QString& programDirectory)
{
    if (readBool(params, keys::StartWorkList))
        StartProgramIfIdle(programDirectory + QStringLiteral("DcmKit/WLFetch.exe"), ShowMode::Normal);
    if (!readBool(params, keys::FileTransferClosed))
        StartProgramIfIdle(programDirectory + QStringLiteral("ImgRecv.exe"), ShowMode::Normal);
    if (readBool(params, keys::OpenDicom))
        StartProgramIfIdle(programDirectory + QStringLiteral("DcmKit/FileSaver.exe"), ShowMode::Minimised);
    if (readBool(params, keys::NetMonitor)) {
        // The monitor's configured path goes through the path map to become local; an empty path
        // skips the monitor.
        const QString monitor = readString(params, keys::NetMonitorPath);
        if (!monitor.isEmpty())
            StartProgramIfIdle(paths.toLocal(monitor), ShowMode::Normal);
    }
}

}  // namespace rezori
