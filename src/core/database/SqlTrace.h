#pragma once

#include <QString>

namespace rezori {

// Writes a list statement's text into the station's "sql" folder before it
// runs, as the Windows program did, so a site can see what a list asks. The
// text holds placeholders only, never patient values. The file name is a
// bare name ("RecbImgsql.txt"); the text is written in GBK.
void writeStatementTrace(const QString& programDirectory, const QString& fileName, const QString& sql);

}  // namespace rezori
