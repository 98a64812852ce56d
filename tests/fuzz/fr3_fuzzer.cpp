// Reads arbitrary bytes as a ".fr3" layout; what reads is prepared with an
// empty row and its first page drawn small. Nothing may crash, hang or grow
// without bound.

#include "core/Error.h"
#include "output/layout/Fr3Reader.h"
#include "output/layout/PageRenderer.h"
#include "output/layout/ReportPreparer.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Fontconfig, FreeType and Qt's font engines keep what they load for each
// font family and size a layout asks for in caches that live as long as the
// process; LeakSanitizer cannot see through them. Their stacks end inside
// those libraries, so they are left out of leak checks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // The image decoders and the log complain about every broken input.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    rezori::Layout layout;
    try {
        layout = rezori::readFr3(bytes);
    } catch (const rezori::Error&) {
        return 0;
    }
    const rezori::ReportFields fields;
    const rezori::PreparedReport report = rezori::prepareReport(layout, fields);
    if (report.pages.empty() || report.pages.size() > 600 * layout.pages.size())
        std::abort();
    rezori::renderPage(report.pages.front(), 8);
    return 0;
}
