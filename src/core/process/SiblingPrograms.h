#pragma once

#include "core/process/ProcFsProcessTable.h"
#include "core/process/ProcessTable.h"

#include <QString>
#include <chrono>

namespace rezori {

// The auxiliary programs the workstation starts beside itself and ends when
// it starts and when it exits. A program is found by name, with or without
// ".exe" and without regard to letter case, by the file name of its
// executable or of its argv[0] (under Wine the latter is the Windows name),
// and only among processes of this user.

inline constexpr std::chrono::milliseconds kDefaultKillGrace {2000};

// How a started program's window should appear. Kept for the callers, which
// name it for each program; on Linux the program decides itself.
enum class ShowMode { Normal, Minimised, Hidden };

// Whether a process of this user runs the program `name`: compared with the
// file name of each process's executable and argv[0], or with their whole
// paths when `fullPath` is set.
bool IsProcessRunning(const QString& name, bool fullPath, const ProcessTable& table = systemProcessTable());

// Ends every process of this user, except this one, whose file name is
// `name`: SIGTERM, then SIGKILL for those still running after `grace`.
// Blocks until they have ended or a second grace period has passed, and
// returns how many ended.
int KillProcess(const QString& name, ProcessTable& table = systemProcessTable(),
    std::chrono::milliseconds grace = kDefaultKillGrace);

// Ends the sibling programs a previous run may have left behind, in this
// order: WLFetch.exe, FileSaver.exe, ImgRecv.exe, LinkClient.exe. Logs each
// one found. Returns how many processes ended.
int KillSiblings(ProcessTable& table = systemProcessTable(), std::chrono::milliseconds grace = kDefaultKillGrace);

// The executable file `fullPath` names: the path itself, or for a ".exe"
// also the path without the suffix; empty when neither is an executable file.
QString findProgram(const QString& fullPath);

// Starts the program at `fullPath` in its own folder, detached and with no
// arguments, unless it already runs. A ".exe" that is missing is looked for
// without the suffix; the file must be executable. Returns whether it was
// started; a missing program is simply not started.
bool StartProgramIfIdle(const QString& fullPath, ShowMode mode, const ProcessTable& table = systemProcessTable());

}  // namespace rezori
