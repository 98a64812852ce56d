#include "core/text/GbkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace rezori {

QByteArray encodeGbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        encoder = QStringEncoder("GB18030");
    return encoder.encode(text);
}

QString decodeGbk(const QByteArray& bytes)
{
    // The decoder holds back a multi-byte sequence that is still incomplete
    // at the end of its input. A NUL byte can never continue a sequence, so
    // appending one flushes such a tail as U+FFFD; the NUL itself is then the
    // last character decoded and is dropped again.
    QByteArray terminated = bytes;
    terminated.append('\0');
    QStringDecoder decoder("GB18030");
    QString text = decoder.decode(terminated);
    text.chop(1);
    return text;
}

}  // namespace rezori
