#pragma once

#include "capture/SourceRequest.h"

#include <QList>
#include <QPair>
#include <QString>

namespace rezori {

// One GStreamer element of the live pipeline and its properties, given as
// text (numbers, enumeration nicks, strings).
struct ElementSpec {
    const char* factory;
    const char* name;  // nullptr: unnamed
    QList<QPair<const char*, QString>> properties;

    QString property(const char* key) const;
};

// Names the device looks elements up by.
inline constexpr const char* kSourceElement = "source";
inline constexpr const char* kBalanceElement = "balance";
inline constexpr const char* kSinkElement = "sink";

// The caps the frames reach the program in: 32-bit BGRx, which is a QImage
// of Format_RGB32.
inline constexpr const char* kFrameCaps = "video/x-raw,format=BGRx";

// The pipeline from source to the frame sink, in order. `testPattern` is the
// test source's picture; a card's source is "v4l2src".
QList<ElementSpec> pipelineElements(const SourceRequest& request, const char* testPattern);

}  // namespace rezori
