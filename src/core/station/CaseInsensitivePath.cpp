/*
 * Looks up files by name without regard to letter case. findCaseInsensitive walks the relative
 * path one component at a time, preferring an exact match and otherwise scanning the folder;
 * filesMatching filters a folder with a case-insensitive wildcard and sorts the result.
 */
#include "core/station/CaseInsensitivePath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace rezori {

QString findCaseInsensitive(const QString& root, const QString& relative)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    if (root.isEmpty())  // a path that was refused, not the working folder
        return {};
    QString current = QDir(root).absolutePath();
    for (const QString& component : relative.split(separators, Qt::SkipEmptyParts)) {
        // A "." or ".." component fails the whole lookup, so the result cannot leave the root.
        if (component == QLatin1String(".") || component == QLatin1String(".."))
            return {};
        const QString exact = current + QLatin1Char('/') + component;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(),
            [&](const QString& name) { return name.compare(component, Qt::CaseInsensitive) == 0; });
        if (match == entries.end())
            return {};
        current += QLatin1Char('/') + *match;
    }
    return current;
}

QStringList filesMatching(const QString& folder, const QString& wildcard)
{
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(wildcard), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    if (folder.isEmpty())  // a path that was refused, not the working folder
        return names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (pattern.match(name).hasMatch())
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names equal apart from case are ordered by their exact characters, so the order is total
        // and the same on every run.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}  // namespace rezori
