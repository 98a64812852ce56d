#include "capture/still/StillWriter.h"

#include "capture/still/CaptureName.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

namespace rezori {

namespace {

StillFile failed(const QString& text) { return {{}, {}, text}; }

}  // namespace

StillFile writeStill(const QImage& frame, const QRect& cut, const QString& folder, CaptureNameGenerator& names)
{
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("无法创建图像文件夹 %1").arg(folder));
    const std::optional<QString> name = names.freeName(folder);
    if (!name)
        return failed(QStringLiteral("图像文件夹 %1 中没有可用的图像文件名").arg(folder));

    // Baseline, 24-bit colour: an opaque RGB picture is never written as grey.
    QImage picture = (cut == frame.rect() ? frame : frame.copy(cut)).convertToFormat(QImage::Format_RGB888);
    const QString path = QDir(folder).filePath(*name);
    const QString temporary = temporaryTwin(path);
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return failed(QStringLiteral("无法写入图像文件 %1：%2").arg(temporary, file.errorString()));
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(kStillJpegQuality);
        writer.setProgressiveScanWrite(false);
        writer.setOptimizedWrite(false);
        if (!writer.write(picture) || !file.flush()) {
            const QString reason = writer.errorString();
            file.remove();
            return failed(QStringLiteral("无法写入图像文件 %1：%2").arg(temporary, reason));
        }
    }
    // rename() never replaces an existing file.
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        return failed(QStringLiteral("无法保存图像文件 %1").arg(path));
    }
    return {path, std::move(picture), {}};
}

}  // namespace rezori
