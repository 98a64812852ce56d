#pragma once

#include <QString>
#include <optional>

namespace rezori {

class Connection;
class PathMap;
struct TSavePath;

// The image folder reserved for a queue entry ("采集图像(后台)", "查看图像
//目录"): its stored sub-path, or a new one like an examination's, stored
// for it. nullopt when there is no such entry ("图像路径出错").
std::optional<QString> entryImageSubPath(
    const Connection& main, const PathMap& paths, const TSavePath& roots, const QString& prefix, int entryId);

}  // namespace rezori
