#pragma once

#include <QString>

namespace rezori {

// "第 3 幅" for the thumbnail at index 2.
QString numberCaption(int index);
// "未打印" for slot 0 (none), "打印[2]" for slot 2.
QString printCaption(int slot);
// The hint of a thumbnail: number caption + "," + print caption.
QString thumbnailHint(int index, int slot);

}  // namespace rezori
