#pragma once

#include <QString>

namespace rezori::reliability {

class DriverStation;
class Journal;

// The operations a SIGKILL is aimed at. Each loop repeats its operation
// through the program's own code until killed and journals every one that
// returned as done; each check verifies afterwards what must hold whatever
// the moment of the kill, prints what it found and returns false on a fault.

// Saves of the station's config.xml.
void loopConfigSaves(const QString& folder, const QString& journal);
bool checkConfigSaves(const QString& folder, const QString& journal);

// Examination saves through the examination record, with report pictures.
// Save k of a run: a new examination every few saves, then the fields,
// texts and report pictures of save k; journaled when it saved. False when
// the creation or the save failed (the station's view was told why).
bool saveExamination(DriverStation& station, int k, Journal& journal);
void loopExaminationSaves(const QString& database, const QString& folder, const QString& journal);
bool checkExaminationSaves(const QString& database, const QString& journal);

// Stills filed by the still writer.
void loopStillCaptures(const QString& folder, const QString& journal);
bool checkStillCaptures(const QString& folder, const QString& journal);

// Prints of one examination's report through the print workflow on the
// default queue of the CUPS server that CUPS_SERVER names.
void loopPrints(const QString& database, const QString& folder, const QString& journal);
bool checkPrints(const QString& database, const QString& journal);

}  // namespace rezori::reliability
