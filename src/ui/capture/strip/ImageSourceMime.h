#pragma once

#include "capture/strip/StripAndSlots.h"

#include <optional>

class QMimeData;

namespace rezori {

// What a thumbnail or a report slot carries when it is dragged.
QMimeData* imageSourceMime(const ImageSource& source);
std::optional<ImageSource> imageSourceOf(const QMimeData* mime);

}  // namespace rezori
