// Reads arbitrary bytes as RTF into a document and writes it again. What is
// written is pure ASCII and reads back with the same text.

#include "report/rtf/RtfDocument.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // The image decoders complain about every broken picture.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    rezori::readRtf(bytes, document);
    const QByteArray written = rezori::writeRtf(document);
    if (!std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        std::abort();
    QTextDocument again;
    rezori::readRtf(written, again);
    if (again.toPlainText() != document.toPlainText())
        std::abort();
    return 0;
}
