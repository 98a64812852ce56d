/*
 * Splits RTF bytes into tokens by moving position_ through input_. next() skips line breaks,
 * returns group braces, passes a backslash to escape(), and otherwise returns the text run up to
 * the next break, brace or backslash. escape() sends letters on to controlWord() and itself
 * handles \'xx bytes and one-character control symbols. controlWord() reads the word, an optional
 * signed parameter and one delimiting space, and turns \binN into a Binary token over the next N
 * bytes. Tokens hold views into the input, which must outlive them.
 */
#include "report/rtf/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace rezori::rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool endsText(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

}  // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView input) : input_(input)
{
}

RtfToken RtfTokenizer::next()
{
    const qsizetype size = input_.size();
    // CR and LF outside an escape carry no meaning in RTF and are skipped here, which is why Text
    // tokens never contain them.
    while (position_ < size && (input_[position_] == '\r' || input_[position_] == '\n'))
        ++position_;
    if (position_ >= size)
        return {};
    const char c = input_[position_];
    if (c == '{' || c == '}') {
        ++position_;
        return {c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd};
    }
    if (c == '\\')
        return escape();
    const qsizetype start = position_;
    while (position_ < size && !endsText(input_[position_]))
        ++position_;
    RtfToken token {RtfToken::Kind::Text};
    token.text = input_.sliced(start, position_ - start);
    return token;
}

RtfToken RtfTokenizer::escape()
{
    ++position_;  // the backslash
    // A backslash as the last byte simply ends the input.
    if (position_ >= input_.size())
        return {};
    const char c = input_[position_];
    if (isLetter(c))
        return controlWord();
    ++position_;
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        // At most two hex digits are read: "\'4" yields 0x04, and "\'4g" leaves "g" to be read as
        // text.
        while (digits < 2 && position_ < input_.size() && hexValue(input_[position_]) >= 0) {
            value = value * 16 + hexValue(input_[position_++]);
            ++digits;
        }
        // A \' with no hex digit is dropped, and the token after it is returned instead.
        if (digits == 0)
            return next();
        RtfToken token {RtfToken::Kind::HexByte};
        token.byte = static_cast<unsigned char>(value);
        return token;
    }
    RtfToken token {RtfToken::Kind::ControlSymbol};
    // A backslash before CR or before LF both yield '\n' as the symbol.
    token.symbol = c == '\r' ? '\n' : c;
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    const qsizetype size = input_.size();
    const qsizetype start = position_;
    while (position_ < size && isLetter(input_[position_]))
        ++position_;
    RtfToken token {RtfToken::Kind::ControlWord};
    token.text = input_.sliced(start, position_ - start);

    // The minus counts only when a digit follows it, so "\li-x" is the word li without a
    // parameter, followed by the text "-x".
    const bool negative = position_ + 1 < size && input_[position_] == '-' && isDigit(input_[position_ + 1]);
    if (negative)
        ++position_;
    if (position_ < size && isDigit(input_[position_])) {
        constexpr long long kLimit = std::numeric_limits<int>::max();
        long long value = 0;
        while (position_ < size && isDigit(input_[position_])) {
            // The value stops growing at INT_MAX + 1, so a long digit run cannot overflow.
            // Positive values are then cut to INT_MAX and negative ones reach at most INT_MIN;
            // "\fs99999999999" gives INT_MAX.
            value = std::min(value * 10 + (input_[position_] - '0'), kLimit + 1);
            ++position_;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : std::min(value, kLimit));
    }
    // One space ends a control word and is consumed with it; any further spaces are read as text.
    if (position_ < size && input_[position_] == ' ')
        ++position_;

    if (token.text == "bin" && token.hasParameter) {
        // A negative \bin count reads nothing, and a count past the end takes only the bytes left.
        // \bin without a parameter stays an ordinary control word.
        const qsizetype length = std::min<qsizetype>(std::max(token.parameter, 0), size - position_);
        RtfToken binary {RtfToken::Kind::Binary};
        binary.text = input_.sliced(position_, length);
        position_ += length;
        return binary;
    }
    return token;
}

void RtfTokenizer::skipRestOfGroup()
{
    // Depth starts at 1 because the caller has already consumed the opening {.
    int depth = 1;
    for (;;) {
        const RtfToken token = next();
        if (token.kind == RtfToken::Kind::End)
            return;
        if (token.kind == RtfToken::Kind::GroupStart)
            ++depth;
        else if (token.kind == RtfToken::Kind::GroupEnd && --depth == 0)
            return;
    }
}

}  // namespace rezori::rtf
