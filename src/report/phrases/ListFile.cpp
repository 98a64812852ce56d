/*
 * Reads and writes one list file of lines. read sets unread_ when an existing file cannot be read
 * and clears it otherwise. write refuses while unread_ is set, so writes go through again only
 * after a read that succeeds or finds no file.
 */
#include "report/phrases/ListFile.h"

#include "core/Error.h"
#include "core/text/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace rezori {

ListFile::ListFile(QString path) : path_(std::move(path))
{
}

bool ListFile::exists() const
{
    return QFileInfo::exists(path_);
}

std::optional<QStringList> ListFile::read()
{
    if (!exists()) {
        unread_ = false;
        return std::nullopt;
    }
    QFile file(path_);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        unread_ = true;
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("读取文件 %1 失败: %2").arg(path_, file.errorString()));
    }
    unread_ = false;
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    // Bytes starting with the UTF-8 mark are decoded as UTF-8 without the mark; any other bytes
    // are decoded as GBK.
    const QString text
        = bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes.sliced(utf8Mark.size())) : decodeGbk(bytes);
    QStringList lines = listLines(text);
    // A final line break leaves one empty piece: "a\r\nb\r\n" gives [a, b, ""] and then [a, b]; an
    // empty file gives [].
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void ListFile::write(const QStringList& lines) const
{
    if (unread_) {
        throw Error(
            ErrorCode::FileUnreadable, QStringLiteral("文件 %1 没有读取成功，为免覆盖其内容，没有保存。").arg(path_));
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encodeGbk(line) + "\r\n";
    QSaveFile file(path_);
    const bool written = QDir().mkpath(QFileInfo(path_).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("保存文件 %1 失败: %2").arg(path_, file.errorString()));
}

QStringList listLines(const QString& text)
{
    // \r\n is tried first, so a CR LF pair counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    return text.split(lineBreak);
}

}  // namespace rezori
