#pragma once

#include "capture/background/ImageCopies.h"

#include <QString>
#include <QStringList>

namespace rezori {

// The capture buffer: the folder "houtaiCap" of the station folder, a
// scratch store of images not yet tied to an examination. It keeps its
// images across starts; the folder is made when first needed.
class CaptureBuffer {
public:
    explicit CaptureBuffer(QString folder) : folder_(std::move(folder)) { }

    const QString& folder() const { return folder_; }
    // Its "*.jpg" files, in name order without regard to letter case.
    QStringList images() const;
    // Deletes the given files of the buffer (files elsewhere are left
    // alone); returns those it could not delete.
    QStringList remove(const QStringList& files) const;
    // "将当前病人图像存入后台缓冲区": every ".jpg" of an examination's folder,
    // copied under buffer names.
    CopyOutcome copyFolder(const QString& folder) const;

private:
    QString folder_;
};

}  // namespace rezori
