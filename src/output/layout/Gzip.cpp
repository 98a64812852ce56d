/*
 * Recognises gzip data by its first two bytes and inflates it with zlib into one QByteArray capped
 * at a given size. Inflater owns the z_stream and ends it only if initialisation succeeded. gunzip
 * drains the stream in 64 KiB steps and continues through concatenated gzip members.
 */
#include "output/layout/Gzip.h"

#include <zlib.h>

namespace rezori {

bool isGzip(QByteArrayView bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F
        && static_cast<unsigned char>(bytes[1]) == 0x8B;
}

namespace {

class Inflater {
public:
    // Adding 16 to MAX_WBITS makes zlib expect a gzip header and trailer.
    Inflater() { ok_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

std::optional<QByteArray> gunzip(QByteArrayView bytes, qsizetype maxSize)
{
    Inflater inflater;
    if (!inflater.ok())
        return std::nullopt;
    z_stream& stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    QByteArray out;
    char buffer[65536];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            return std::nullopt;
        const qsizetype produced = static_cast<qsizetype>(sizeof buffer - stream.avail_out);
        // The cap is checked before appending, so the output never grows past maxSize.
        if (out.size() + produced > maxSize)
            return std::nullopt;
        out.append(buffer, produced);
        if (result == Z_STREAM_END) {
            // Another gzip member after this one is inflated after a reset; any other trailing
            // bytes are ignored.
            if (stream.avail_in == 0 || !isGzip(QByteArrayView(reinterpret_cast<const char*>(stream.next_in),
                                                   static_cast<qsizetype>(stream.avail_in))))
                return out;
            if (inflateReset(&stream) != Z_OK)
                return std::nullopt;
        } else if (stream.avail_in == 0 && produced == 0) {
            return std::nullopt;  // cut off
        }
    }
}

}  // namespace rezori
