#pragma once

#include <QByteArray>
#include <QString>

namespace rezori {

// The local code page of the Windows stations (code page 936, "GBK"): the
// encoding of INI files and of texts exchanged with outside programs.

// Encodes text as GBK. Characters that GBK cannot represent (for example
// emoji or Hangul) become "?", as the Windows conversion did. Where the
// ICU build lacks a GBK converter, GB18030 is used and every character is
// representable.
QByteArray encodeGbk(const QString& text);

// Decodes GBK text. The decoder is GB18030, a superset of GBK, so texts that
// other programs wrote with its four-byte sequences read correctly too.
// Never fails: bytes that are not valid, including a sequence cut off at the
// end, become U+FFFD.
QString decodeGbk(const QByteArray& bytes);

}  // namespace rezori
