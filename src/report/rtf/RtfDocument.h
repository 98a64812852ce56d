#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace rezori {

// Rich report texts (findings, conclusion, templates, symbols) are stored as
// RTF written by Windows rich-edit controls, by Word or by this program.

// Whether a stored value is RTF: it starts with "{\rtf". Anything else is
// plain text.
bool isRtf(QByteArrayView value);
bool isRtf(QStringView value);

// Replaces the document's content with the RTF. Never fails: truncated,
// unbalanced or hostile input gives what could be read, in time linear in
// its size. The undo history is cleared and the document is unmodified
// afterwards.
void readRtf(QByteArrayView rtf, QTextDocument& document);

// Replaces the document's content with a stored value: RTF, or plain text
// (lines ended by CR LF, LF or CR) when it is not RTF. Text columns hold RTF
// as the Windows stations' code page decoded it; characters outside ASCII
// are turned back into those bytes before reading.
void loadRichText(const QString& value, QTextDocument& document);

// The document as pure-ASCII RTF that rich-edit controls and Word read.
QByteArray writeRtf(const QTextDocument& document);

}  // namespace rezori
