/*
 * Turns copy-data texts and window messages into NUL-terminated GBK records and back, and cuts a
 * connection's byte stream into such records. The encoders refuse what a record cannot carry.
 * decodeRecord tells the two kinds apart by a leading ESC. RecordSplitter gathers bytes until a
 * NUL and, once a record grows past kMaxRecordBytes, yields nothing more.
 */
#include "core/message/MessageRecord.h"

#include "core/Error.h"
#include "core/text/GbkCodec.h"

namespace rezori {
namespace {

constexpr char kWindowMessageMark = '\x1B';
constexpr QByteArrayView kWindowMessagePrefix = "\x1BWM_USER+";

}  // namespace

QByteArray encodeCopyDataRecord(const QString& text)
{
    // A leading ESC would make decodeRecord read the text as a window message, and a NUL would end
    // the record early, so both are checked before encoding.
    if (text.startsWith(QChar(kWindowMessageMark)) || text.contains(QChar(u'\0')))
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("消息不能以 ESC 开头或含有空字符"));
    QByteArray record = encodeGbk(text);
    // The cap counts encoded bytes without the NUL, so a text of 40000 Chinese characters, two GBK
    // bytes each, is 80000 bytes and is refused.
    if (record.size() > kMaxRecordBytes)
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("消息超过 %1 字节").arg(kMaxRecordBytes));
    record.append('\0');
    return record;
}

QByteArray encodeWindowMessageRecord(WindowMessageCode code, const QString& argument)
{
    // For OutsideCall with argument "abc" the record is ESC "WM_USER+102:abc" and a NUL; the cap
    // below counts the prefix and code too.
    QByteArray record = kWindowMessagePrefix.toByteArray() + QByteArray::number(static_cast<int>(code));
    if (!argument.isEmpty()) {
        if (argument.contains(QChar(u'\0')))
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("消息不能含有空字符"));
        record += ':' + encodeGbk(argument);
    }
    if (record.size() > kMaxRecordBytes)
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("消息超过 %1 字节").arg(kMaxRecordBytes));
    return record + '\0';
}

std::optional<WindowMessageCode> windowMessageCodeFrom(int code)
{
    // The int is matched against each listed value rather than cast, so a code outside the enum
    // gives nullopt.
    for (WindowMessageCode known : {WindowMessageCode::HisAnswerReady, WindowMessageCode::OutsideCall}) {
        if (static_cast<int>(known) == code)
            return known;
    }
    return std::nullopt;
}

std::optional<StationMessage> decodeRecord(QByteArrayView record)
{
    // Any record not starting with ESC, the empty one included, is copy-data.
    if (!record.startsWith(kWindowMessageMark))
        return CopyDataMessage {decodeGbk(record.toByteArray())};
    if (!record.startsWith(kWindowMessagePrefix))
        return std::nullopt;
    const QByteArrayView rest = record.sliced(kWindowMessagePrefix.size());
    const qsizetype colon = rest.indexOf(':');
    bool isNumber = false;
    // The code is everything up to the first colon, or the whole rest when there is none: "101:x"
    // gives 101, "1a" fails toInt. Colons after the first stay in the argument.
    const int code = (colon < 0 ? rest : rest.first(colon)).toByteArray().toInt(&isNumber);
    const std::optional<WindowMessageCode> known = isNumber ? windowMessageCodeFrom(code) : std::nullopt;
    if (!known)
        return std::nullopt;
    return WindowMessage {*known, colon < 0 ? QString() : decodeGbk(rest.sliced(colon + 1).toByteArray())};
}

void RecordSplitter::append(QByteArrayView bytes)
{
    if (overflowed_)
        return;
    // Taken records are cut off only here, before new bytes arrive, so start_ stays valid across
    // takeRecord calls in between.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<QByteArray> RecordSplitter::takeRecord()
{
    if (overflowed_)
        return std::nullopt;
    const qsizetype end = buffer_.indexOf('\0', start_);
    const qsizetype length = (end < 0 ? buffer_.size() : end) - start_;
    // The length also counts an unterminated tail, so 70000 bytes without a NUL trip the cap at
    // once instead of waiting for the NUL; the buffer is freed and every later call returns
    // nothing.
    if (length > kMaxRecordBytes) {
        overflowed_ = true;
        buffer_.clear();
        start_ = 0;
        return std::nullopt;
    }
    if (end < 0)
        return std::nullopt;
    QByteArray record = buffer_.sliced(start_, length);
    // The next search starts just past this record's NUL.
    start_ = end + 1;
    return record;
}

}  // namespace rezori
