/*
 * Opens a V4L2 node, checks that it captures video, reads the card name and keeps the descriptor
 * until destruction. The constructor throws before the destructor can run, so each failure after a
 * successful open closes the descriptor itself; errorMessage() turns the errno of any failing step
 * into the user's text.
 */
#include "capture/v4l2/V4l2DeviceFile.h"

#include "core/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace rezori {

V4l2DeviceFile::V4l2DeviceFile(const QString& path) : path_(path)
{
    fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        throw Error(error == ENOENT ? ErrorCode::FileMissing : ErrorCode::FileUnreadable, errorMessage(path, error));
    }
    v4l2_capability capability {};
    if (!control(VIDIOC_QUERYCAP, &capability)) {
        const int error = errno;
        ::close(fd_);
        throw Error(ErrorCode::InvalidArgument, errorMessage(path, error == EINVAL ? ENOTTY : error));
    }
    // With V4L2_CAP_DEVICE_CAPS set, device_caps describes this node alone while capabilities
    // covers the whole device, so a metadata node of a capture card would otherwise pass.
    const quint32 caps
        = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) {
        ::close(fd_);
        throw Error(ErrorCode::InvalidArgument, errorMessage(path, ENOTTY));
    }
    // card holds no terminating NUL when the name fills it; strnlen keeps the read inside the
    // array.
    cardName_ = QString::fromUtf8(reinterpret_cast<const char*>(capability.card),
        int(strnlen(reinterpret_cast<const char*>(capability.card), sizeof capability.card)));
}

V4l2DeviceFile::~V4l2DeviceFile()
{
    ::close(fd_);
}

bool V4l2DeviceFile::control(unsigned long request, void* argument) const
{
    int result;
    // Only EINTR repeats the call; other failures return false with the ioctl's errno intact.
    do {
        result = ::ioctl(fd_, request, argument);
    } while (result < 0 && errno == EINTR);
    return result >= 0;
}

QString V4l2DeviceFile::errorMessage(const QString& path, int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("没有找到视频采集设备 %1，请检查采集卡是否接好、驱动是否装好").arg(path);
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限打开视频采集设备 %1，请让管理员把本用户加入 video 组").arg(path);
    case EBUSY:
        return QStringLiteral("视频采集设备 %1 正被其它程序使用，请关闭那个程序后重新启动本软件").arg(path);
    case ENODEV:
    case ENXIO:
        return QStringLiteral("视频采集设备 %1 已断开，请检查采集卡和连线").arg(path);
    case ENOTTY:
        return QStringLiteral("%1 不是视频采集设备，请在视频设置中重新选择").arg(path);
    default:
        return QStringLiteral("打开视频采集设备 %1 失败：%2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
}

}  // namespace rezori
