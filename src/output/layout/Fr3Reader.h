#pragma once

#include "output/layout/BuiltInLayout.h"
#include "output/layout/LayoutModel.h"

#include <QByteArray>
#include <QString>

namespace rezori {

// Reads a ".fr3" layout: XML with the root "TfrxReport", report pages
// ("TfrxReportPage") holding bands, bands holding objects, each element
// named by its class and described by its (dotted) attributes. A gzip file
// is inflated first. Classes the engine does not draw are skipped; scripts
// are never run. Throws Error (MalformedFile) when the bytes are no such
// layout.
Layout readFr3(const QByteArray& bytes);

// The layout file, or the fallback (the built-in report layout unless said
// otherwise) when the file is missing or cannot be read (the reason goes to
// the log).
Layout loadLayout(const QString& path, Layout (*fallback)() = builtInLayout);

}  // namespace rezori
