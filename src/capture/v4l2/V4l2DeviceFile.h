#pragma once

#include <QString>

namespace rezori {

// An open V4L2 capture device. Owns the file descriptor; closing is the
// destructor's. Opening checks that the device captures video.
class V4l2DeviceFile {
public:
    // Throws Error with a Chinese message naming the device when it is
    // missing, not permitted, busy, unplugged or not a video capture device.
    explicit V4l2DeviceFile(const QString& path);
    ~V4l2DeviceFile();

    V4l2DeviceFile(const V4l2DeviceFile&) = delete;
    V4l2DeviceFile& operator=(const V4l2DeviceFile&) = delete;

    const QString& path() const { return path_; }
    const QString& cardName() const { return cardName_; }

    // ioctl, retried when a signal interrupts it. False with errno set.
    bool control(unsigned long request, void* argument) const;

    // The Chinese message for an errno met while opening or using `path`.
    static QString errorMessage(const QString& path, int error);

private:
    QString path_;
    QString cardName_;
    int fd_ = -1;
};

}  // namespace rezori
