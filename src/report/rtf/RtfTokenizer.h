#pragma once

#include <QByteArrayView>

namespace rezori::rtf {

// The value of a hexadecimal digit, or -1 for any other character.
inline int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct RtfToken {
    enum class Kind {
        End,  // no more input
        GroupStart,  // {
        GroupEnd,  // }
        ControlWord,  // \word or \wordN: text holds the word
        ControlSymbol,  // \ followed by one other character: symbol holds it (\<newline> gives '\n')
        HexByte,  // \'xx: byte holds the value
        Text,  // a run of text bytes, without line breaks: text holds them
        Binary,  // the data of \binN: text holds it
    };

    Kind kind = Kind::End;
    QByteArrayView text;
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0;
    unsigned char byte = 0;
};

// Splits RTF into tokens. Every call consumes at least one byte until the
// input ends, so reading is linear in its size whatever the input holds.
// Numeric parameters saturate at the limits of int; \bin takes at most the
// bytes that are left.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input);

    RtfToken next();
    // Consumes tokens up to and including the } that closes the current
    // group (or to the end of the input).
    void skipRestOfGroup();

private:
    RtfToken controlWord();
    RtfToken escape();

    QByteArrayView input_;
    qsizetype position_ = 0;
};

}  // namespace rezori::rtf
