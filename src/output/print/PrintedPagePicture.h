#pragma once

#include "output/layout/PreparedReport.h"

#include <QString>

#include <functional>

namespace rezori {

// The folder the printed page's picture goes to: the examination folder, or
// its sub-folder "out" when the station keeps outgoing pictures there.
QString printedPageFolder(const QString& examinationFolder, bool useOutFolder);

// Writes the printed report's pages as "PrtFmt.1.jpg", "PrtFmt.2.jpg" … in
// the folder and the first page again as "PrtFmt.jpg" (JPEG, 200 dpi,
// quality 90). A failed attempt is logged and tried again twice, each time
// after `beforeRetry` (which tells the user) has returned. False when the
// picture could not be written at all; printing goes on without it.
bool writePrintedPagePicture(const PreparedReport& report, const QString& folder,
    const std::function<void(const QString& message)>& beforeRetry);

}  // namespace rezori
