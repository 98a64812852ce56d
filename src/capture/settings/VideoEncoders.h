#pragma once

#include <QStringList>

namespace rezori {

// The video encoders GStreamer offers on this machine, by their long names
// ("x264 H.264 Encoder" …) in name order: the compressors the settings
// windows list for recording.
QStringList videoEncoderNames();

// The encoders with `stored` in front when the machine lacks it, so that a
// name stored on another station is shown and kept.
QStringList videoEncoderNamesKeeping(const QString& stored);

}  // namespace rezori
