#pragma once

#include <QList>
#include <QString>

namespace rezori {

// Turns the Windows paths found in defaults, in config.xml and in database
// rows into local paths. Rows keep their Windows form so that Windows and
// Linux stations can share one database; the translation happens only where a
// file is touched.
//
// Each entry maps a Windows prefix ("D:\", "D:\images", "\\server\share") to
// a local folder; the longest matching prefix wins, compared without regard to
// letter case and at a path-component boundary. An unmapped drive "X:\" maps to
// <station>/drives/x/, an unmapped "\\host\share" to <station>/unc/host/share/,
// and a relative path to the station folder. A local absolute path passes
// through. ".." never climbs above the mapped root, and a UNC path whose host
// or share is "." or ".." maps to nothing (an empty path).
class PathMap {
public:
    explicit PathMap(QString stationFolder);

    void addEntry(const QString& windowsPrefix, const QString& localFolder);

    QString toLocal(const QString& path) const;

    // Joins a root and a sub-path the way the Windows program concatenated
    // them (either may carry separators) and maps the result. Doubled
    // separators are collapsed only after the join, so a UNC root keeps its
    // leading pair. The result stays below the root whatever ".." the
    // sub-path (typically a database row's value) holds; a sub-path that
    // names nothing below the root (empty, ".", "..", "a\..") maps to
    // nothing (an empty path), never to the root itself.
    QString joinToLocal(const QString& root, const QString& subPath) const;

    const QString& stationFolder() const { return stationFolder_; }

    // The file the entries are read from: "pathmap.ini" in the station folder,
    // section [PathMap], one "Windows prefix=local folder" line per entry.
    static QString fileName();
    static PathMap loadForStation(const QString& stationFolder);

private:
    struct Entry {
        QStringList prefix;  // normalised components, root first ("d:" or "\\host", "share")
        QString localFolder;
    };

    QString stationFolder_;
    QList<Entry> entries_;
};

}  // namespace rezori
