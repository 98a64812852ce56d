#pragma once

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

#include <vector>

namespace rezori::rtf {

// Writes text into RTF as pure ASCII. A character outside ASCII becomes \uN
// followed by its GBK bytes as \'xx, for readers that do not know \u; \ucN
// says how many fallback bytes follow and is written whenever that count
// changes. Characters outside GBK fall back to "?".
class RtfTextEncoder {
public:
    RtfTextEncoder();

    void write(QByteArray& out, QStringView text);
    // A font name in a \fcharset134 font: its GBK bytes when GBK holds the
    // whole name (as rich-edit controls write it), else as write() does.
    void writeGbkName(QByteArray& out, QStringView name);

    // \uc is a group property: a group that changed it restores it.
    int unicodeSkip() const { return unicodeSkip_; }
    void restoreUnicodeSkip(int skip) { unicodeSkip_ = skip; }

private:
    struct Fallback {
        char bytes[2];
        qsizetype size;
    };

    void writeUnicode(QByteArray& out, char16_t unit, QByteArrayView fallback);
    Fallback fallbackOf(char16_t character);

    QStringEncoder encoder_;
    int unicodeSkip_ = 1;
    // The GBK bytes of each character as they are first needed: length in
    // the top byte, 0 while not yet known.
    std::vector<quint32> fallbacks_;
};

}  // namespace rezori::rtf
