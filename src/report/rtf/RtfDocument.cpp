#include "report/rtf/RtfDocument.h"

#include "report/rtf/RtfReader.h"
#include "report/rtf/RtfWriter.h"

#include <QStringEncoder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace rezori {

namespace {

constexpr char kRtfStart[] = "{\\rtf";

// Loads into the document without undo steps and leaves it unmodified.
template <typename Load> void replaceContent(QTextDocument& document, Load load)
{
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    load();
    document.setUndoRedoEnabled(undoRedo);
    document.setModified(false);
}

}  // namespace

bool isRtf(QByteArrayView value)
{
    return value.startsWith(kRtfStart);
}

bool isRtf(QStringView value)
{
    return value.startsWith(QLatin1StringView(kRtfStart));
}

void readRtf(QByteArrayView rtf, QTextDocument& document)
{
    replaceContent(document, [&] {
        // One edit block: Qt rescans the document's frames once at its end,
        // not after every table row.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        rtf::RtfReader(rtf, document).read();
        edit.endEditBlock();
    });
}

void loadRichText(const QString& value, QTextDocument& document)
{
    if (!isRtf(QStringView(value))) {
        QString text = value;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        replaceContent(document, [&] { document.setPlainText(text); });
        return;
    }
    const bool ascii = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
    // GB18030 holds every character, and is GBK for those GBK has.
    QStringEncoder encoder("GB18030");
    readRtf(ascii ? value.toLatin1() : QByteArray(encoder.encode(value)), document);
}

QByteArray writeRtf(const QTextDocument& document)
{
    return rtf::RtfWriter(document).write();
}

}  // namespace rezori
