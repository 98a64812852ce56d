/*
 * Picks the user message for a pipeline error. It checks the debug text first, then GStreamer
 * resource error codes, then a missing plugin, and otherwise falls back to the GLib message with
 * the source name.
 */
#include "capture/gstreamer/GstErrorText.h"

#include "capture/v4l2/V4l2DeviceFile.h"

#include <cerrno>

namespace rezori {

QString gstErrorText(const GError* error, const QString& debug, const QString& source)
{
    // The debug text is tested before any error code, in this order, so a vanished or busy device
    // gets the V4L2 wording whatever code came with it. Only "busy" is matched without regard to
    // case.
    if (debug.contains(QLatin1String("No such device")))
        return V4l2DeviceFile::errorMessage(source, ENODEV);
    if (debug.contains(QLatin1String("busy"), Qt::CaseInsensitive))
        return V4l2DeviceFile::errorMessage(source, EBUSY);
    if (debug.contains(QLatin1String("not-negotiated")))
        return QStringLiteral("视频采集设备 %1 不支持所选的图像尺寸或格式，请在视频设置中重新选择").arg(source);
    // error must not be null, since its domain, code and message are read. Resource codes that map
    // to an errno reuse V4L2DeviceFile's text for that errno.
    if (error->domain == GST_RESOURCE_ERROR) {
        switch (error->code) {
        case GST_RESOURCE_ERROR_NOT_FOUND:
            return V4l2DeviceFile::errorMessage(source, ENOENT);
        case GST_RESOURCE_ERROR_BUSY:
            return V4l2DeviceFile::errorMessage(source, EBUSY);
        case GST_RESOURCE_ERROR_NOT_AUTHORIZED:
            return V4l2DeviceFile::errorMessage(source, EACCES);
        case GST_RESOURCE_ERROR_SETTINGS:
            return QStringLiteral("视频采集设备 %1 不接受所选的设置，请在视频设置中重新选择").arg(source);
        case GST_RESOURCE_ERROR_READ:
            return QStringLiteral("从视频采集设备 %1 读取图像失败，请检查采集卡和连线").arg(source);
        default:
            break;
        }
    }
    if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN)
        return QStringLiteral("缺少播放视频所需的 GStreamer 组件，请运行安装脚本 scripts/setup.sh");
    // Any other error shows the GLib message as it came.
    return QStringLiteral("视频采集设备 %1 出错：%2").arg(source, QString::fromUtf8(error->message));
}

}  // namespace rezori
