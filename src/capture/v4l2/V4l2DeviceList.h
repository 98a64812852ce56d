#pragma once

#include <QList>
#include <QString>

namespace rezori {

struct CaptureDeviceEntry {
    QString path;  // "/dev/video0"
    QString name;  // the driver's card name
};

// The machine's video capture devices, "/dev/video0" before "/dev/video10".
// Nodes that only output video or carry metadata are left out.
QList<CaptureDeviceEntry> captureDevices(const QString& deviceFolder = QStringLiteral("/dev"));

}  // namespace rezori
