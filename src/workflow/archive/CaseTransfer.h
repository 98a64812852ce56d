#pragma once

#include <QString>
#include <functional>

namespace rezori {

struct RecordEnvironment;

// Sends a text to the image-transfer program; false when it could not.
using TransferSend = std::function<bool(const QString&)>;

// "上传图像" and "下载图像" of a found examination: the request to the
// image-transfer program ("UP^<id>local|server", "DW^server|local", the
// folders as the Windows stations name them), and after a download request
// the server folder copied into the local one. Each returns the text to show.
class CaseTransfer {
public:
    CaseTransfer(const RecordEnvironment& environment, TransferSend send)
        : environment_(environment), send_(std::move(send))
    {
    }

    static QString uploadText(int id, const QString& localRoot, const QString& serverRoot, const QString& imagePath);
    static QString downloadText(const QString& localRoot, const QString& serverRoot, const QString& imagePath);

    QString upload(int id, const QString& imagePath) const;
    QString download(const QString& imagePath) const;

private:
    const RecordEnvironment& environment_;
    TransferSend send_;
};

}  // namespace rezori
