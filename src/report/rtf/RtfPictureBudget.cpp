#include "report/rtf/RtfPictureBudget.h"

namespace rezori::rtf {

// Counts decoded pictures and their bytes. A size is refused once either limit would be passed,
// and a refused size spends nothing.
bool RtfPictureBudget::take(QSize size)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    // Comparing against what is left avoids overflow in bytes_ + bytes.
    if (pictures_ >= kMaxPictures || bytes > kMaxBytes - bytes_)
        return false;
    ++pictures_;
    bytes_ += bytes;
    return true;
}

}  // namespace rezori::rtf
