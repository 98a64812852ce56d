/*
 * Lists the capture devices in a folder by opening every readable "video*" node with
 * V4l2DeviceFile, keeping those that open as capture devices and closing each again at once.
 */
#include "capture/v4l2/V4l2DeviceList.h"

#include "capture/v4l2/V4l2DeviceFile.h"
#include "core/Error.h"

#include <QDir>
#include <algorithm>

namespace rezori {

QList<CaptureDeviceEntry> captureDevices(const QString& deviceFolder)
{
    QDir folder(deviceFolder);
    QStringList nodes = folder.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files | QDir::Readable);
    // Sorts on the number after "video": "video10" gives 10 and sorts after "video2", which a
    // plain text sort would not do.
    auto number = [](const QString& node) { return node.mid(5).toInt(); };
    std::sort(nodes.begin(), nodes.end(), [&](const QString& a, const QString& b) { return number(a) < number(b); });
    QList<CaptureDeviceEntry> devices;
    for (const QString& node : nodes) {
        const QString path = folder.filePath(node);
        try {
            V4l2DeviceFile file(path);
            devices.append({path, file.cardName()});
        } catch (const Error&) {
            // Not a capture node, or busy being opened by another program.
        }
    }
    return devices;
}

}  // namespace rezori
