#include "capture/still/StillWriter.h"

#include "capture/still/CaptureName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace rezori {

namespace {

// Another station may take the name drawn here before the file is made;
// a few fresh names are tried before giving up.
constexpr int kNameAttempts = 5;

StillFile failed(const QString& text) { return {{}, {}, text}; }

QString writeFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("无法写入图像文件 %1：%2").arg(path, reason);
}

// Writes the JPEG into the newly made file and puts it on the disk; returns
// the reason it could not.
std::optional<QString> writeJpeg(QFile& file, const QImage& picture)
{
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kStillJpegQuality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(picture))
        return writer.errorString();
    if (!file.flush())
        return file.errorString();
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(strerror(errno));
    return std::nullopt;
}

}  // namespace

StillFile writeStill(const QImage& frame, const QRect& cut, const QString& folder, CaptureNameGenerator& names)
{
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("无法创建图像文件夹 %1").arg(folder));

    // What a station left half-written when it stopped goes before this
    // capture adds to the folder.
    removeStaleTwins(folder, QDateTime::currentDateTime());

    // Baseline, 24-bit colour: an opaque RGB picture is never written as grey.
    QImage picture = (cut == frame.rect() ? frame : frame.copy(cut)).convertToFormat(QImage::Format_RGB888);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::optional<QString> name = names.freeName(folder);
        if (!name)
            break;
        const QString path = QDir(folder).filePath(*name);
        const QString temporary = temporaryTwin(path);
        // Made new, never opened when it exists (as a file or a link): two
        // stations drawing one name never write into one file.
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo(temporary).isSymLink() || QFileInfo::exists(temporary))
                continue;
            return failed(writeFailure(temporary, file.errorString()));
        }
        if (const std::optional<QString> reason = writeJpeg(file, picture)) {
            file.remove();
            return failed(writeFailure(temporary, *reason));
        }
        file.close();
        // rename() never replaces an existing file.
        if (!QFile::rename(temporary, path)) {
            QFile::remove(temporary);
            return failed(QStringLiteral("无法保存图像文件 %1").arg(path));
        }
        return {path, std::move(picture), {}};
    }
    return failed(QStringLiteral("图像文件夹 %1 中没有可用的图像文件名").arg(folder));
}

}  // namespace rezori
