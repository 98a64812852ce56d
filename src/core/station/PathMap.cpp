/*
 * Translates paths written by Windows stations into local paths. parse sorts a path into drive,
 * UNC, relative or already-local form and resolves "." and ".." below its root; toLocal then picks
 * the configured entry with the longest matching prefix, or falls back to "drives" or "unc"
 * folders under the station folder. Entries come from the "PathMap" section of pathmap.ini, each
 * key a Windows prefix and each value a folder relative to the station folder.
 */
#include "core/station/PathMap.h"

#include "core/text/IniFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace rezori {

namespace {

// A Windows path taken apart: its root as normalised components and the
// components below it with "." and ".." resolved.
struct WindowsPath {
    // Invalid: a UNC root whose host or share is "." or "..", which names no
    // share and would climb out of the folder unmapped shares go to.
    enum class Kind { Drive, Unc, Relative, Local, Invalid } kind = Kind::Relative;
    // The lower-cased drive ("c:"), or the lower-cased host and share of a UNC path; empty for the
    // other kinds.
    QStringList root;
    QStringList rest;
};

bool isDotName(const QString& component)
{
    return component == QLatin1String(".") || component == QLatin1String("..");
}

// A ".." at the top is dropped rather than kept, so "a/../../b" becomes "b" and the result never
// climbs above its start.
QStringList resolvedComponents(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    QStringList out;
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out << piece;
    }
    return out;
}

WindowsPath parse(const QString& path)
{
    WindowsPath parsed;
    const bool startsDoubled = path.size() >= 2 && (path[0] == QLatin1Char('\\') || path[0] == QLatin1Char('/'))
        && (path[1] == QLatin1Char('\\') || path[1] == QLatin1Char('/'));
    if (startsDoubled) {
        // Host and share form the root and are taken as written; ".." below
        // them never climbs into another share.
        static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
        parsed.kind = WindowsPath::Kind::Unc;
        QStringList components = path.mid(2).split(separators, Qt::SkipEmptyParts);
        // At most two components form the root; "\\host" alone gives a one-element root.
        for (int i = 0; i < 2 && !components.isEmpty(); ++i)
            parsed.root << components.takeFirst().toLower();
        if (std::any_of(parsed.root.begin(), parsed.root.end(), isDotName))
            parsed.kind = WindowsPath::Kind::Invalid;
        // The rest is resolved on its own, so "\\h\s\..\x" becomes root h, s with rest x and stays
        // under that share.
        parsed.rest = resolvedComponents(components.join(QLatin1Char('/')));
        return parsed;
    }
    // Only an ASCII letter followed by a colon is a drive; "c:foo" is treated like "c:\foo".
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() && path[0].unicode() < 128) {
        parsed.kind = WindowsPath::Kind::Drive;
        parsed.root << path.left(2).toLower();
        parsed.rest = resolvedComponents(path.mid(2));
        return parsed;
    }
    // A single leading slash marks a path that is already local; a doubled one was taken as UNC
    // above.
    if (path.startsWith(QLatin1Char('/'))) {
        parsed.kind = WindowsPath::Kind::Local;
        return parsed;
    }
    // Anything else, the empty string included, is relative to the station folder.
    parsed.rest = resolvedComponents(path);
    return parsed;
}

bool startsWithComponents(const QStringList& components, const QStringList& prefix)
{
    if (prefix.size() > components.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i) {
        if (components[i].compare(prefix[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString joined(QString folder, const QStringList& components)
{
    // Trailing slashes are cut but a lone "/" is kept, so joining onto the filesystem root gives
    // "/x" and not "//x".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    for (const QString& component : components)
        folder += QLatin1Char('/') + component;
    return folder;
}

}  // namespace

PathMap::PathMap(QString stationFolder) : stationFolder_(QDir(stationFolder).absolutePath())
{
}

void PathMap::addEntry(const QString& windowsPrefix, const QString& localFolder)
{
    const WindowsPath parsed = parse(windowsPrefix.trimmed());
    // Relative, local and invalid prefixes are ignored without notice.
    if (parsed.kind != WindowsPath::Kind::Drive && parsed.kind != WindowsPath::Kind::Unc)
        return;
    // A relative local folder is taken from the station folder, while an absolute one is kept as
    // written.
    Entry entry {parsed.root + parsed.rest, QDir(stationFolder_).absoluteFilePath(localFolder)};
    entries_.append(entry);
}

QString PathMap::toLocal(const QString& path) const
{
    const WindowsPath parsed = parse(path);
    switch (parsed.kind) {
    case WindowsPath::Kind::Local: {
        QString local = path;
        local.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // cleanPath removes ".." and doubled slashes from a path that is already local.
        return QDir::cleanPath(local);
    }
    case WindowsPath::Kind::Relative:
        return joined(stationFolder_, parsed.rest);
    case WindowsPath::Kind::Invalid:
        return {};
    case WindowsPath::Kind::Drive:
    case WindowsPath::Kind::Unc:
        break;
    }

    const QStringList components = parsed.root + parsed.rest;
    const Entry* best = nullptr;
    for (const Entry& entry : entries_) {
        // The longest matching prefix wins; among prefixes of equal length the first entry added
        // is kept.
        if (startsWithComponents(components, entry.prefix) && (!best || entry.prefix.size() > best->prefix.size()))
            best = &entry;
    }
    if (best)
        return joined(best->localFolder, components.mid(best->prefix.size()));

    if (parsed.kind == WindowsPath::Kind::Drive)
        return joined(stationFolder_ + QStringLiteral("/drives/") + parsed.root.first().left(1), parsed.rest);
    // An unmapped "\\Host\Share\x" goes to the station folder's "unc/host/share/x", with host and
    // share lower-cased.
    return joined(stationFolder_ + QStringLiteral("/unc/") + parsed.root.join(QLatin1Char('/')), parsed.rest);
}

QString PathMap::joinToLocal(const QString& root, const QString& subPath) const
{
    // The sub-path stays below the root whatever ".." it holds, and names
    // something there: one that resolves to nothing would be the root itself.
    const QString below = resolvedComponents(subPath).join(QLatin1Char('\\'));
    if (below.isEmpty())
        return {};
    // With an empty root, the sub-path is mapped as relative to the station folder.
    if (root.isEmpty())
        return toLocal(below);
    return toLocal(root + QLatin1Char('\\') + below);
}

QString PathMap::fileName()
{
    return QStringLiteral("pathmap.ini");
}

PathMap PathMap::loadForStation(const QString& stationFolder)
{
    PathMap map(stationFolder);
    const IniFile file = IniFile::load(QDir(stationFolder).filePath(fileName()), IniFile::Encoding::Utf8);
    const QString section = QStringLiteral("PathMap");
    // Each key is a Windows prefix and its value the local folder; the order of the keys decides
    // ties between prefixes of equal length in toLocal.
    for (const QString& prefix : file.keys(section))
        map.addEntry(prefix, file.readString(section, prefix, QString()));
    return map;
}

}  // namespace rezori
