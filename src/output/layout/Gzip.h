#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rezori {

// Whether the bytes start like a gzip stream (1F 8B).
bool isGzip(QByteArrayView bytes);

// Inflates a gzip stream (also several members one after another). nullopt
// when the stream is broken or would inflate beyond maxSize bytes.
std::optional<QByteArray> gunzip(QByteArrayView bytes, qsizetype maxSize);

}  // namespace rezori
