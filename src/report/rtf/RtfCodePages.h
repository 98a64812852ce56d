#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace rezori::rtf {

// Windows code pages as RTF names them in \ansicpg and \cpg.
inline constexpr int kCodePageGbk = 936;
inline constexpr int kCodePageWestern = 1252;
// Bytes of a symbol font (Symbol, Wingdings): read as Latin-1.
inline constexpr int kCodePageSymbol = 42;

// The code page of a font's \fcharset. The default character set (1) and
// unknown ones take the document's code page.
int codePageOfCharset(int charset, int documentCodePage);

// Decodes text bytes of any code page a document may name. The decoders are
// made once per code page and kept. Never fails: invalid bytes, and a
// double-byte character cut off at the end, become U+FFFD; a code page the
// ICU build does not know is read as Windows-1252.
class CodePageDecoder {
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder& decoderFor(int codePage);

    std::map<int, QStringDecoder> decoders_;
};

}  // namespace rezori::rtf
