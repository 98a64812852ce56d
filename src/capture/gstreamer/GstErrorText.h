#pragma once

#include <QString>
#include <gst/gst.h>

namespace rezori {

// The Chinese message for an error a pipeline reported. `source` names the
// video source as the user knows it ("/dev/video0", "测试视频源").
QString gstErrorText(const GError* error, const QString& debug, const QString& source);

}  // namespace rezori
