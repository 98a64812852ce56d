/*
 * Matches program names across Linux and Wine paths: fileNameOf keeps the text after the last
 * slash or backslash, and isSameProgram compares names case-insensitively with any ".exe" dropped.
 */
#include "core/process/ProgramName.h"

#include <QString>

namespace rezori {
namespace {

QStringView withoutExeSuffix(QStringView name)
{
    return name.endsWith(u".exe", Qt::CaseInsensitive) ? name.chopped(4) : name;
}

}  // namespace

QStringView fileNameOf(QStringView path)
{
    // With no separator both indexes are -1, so the whole path is kept.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.sliced(separator + 1);
}

bool isSameProgram(QStringView a, QStringView b)
{
    const QStringView plainA = withoutExeSuffix(a);
    const QStringView plainB = withoutExeSuffix(b);
    return !plainA.isEmpty() && plainA.compare(plainB, Qt::CaseInsensitive) == 0;
}

}  // namespace rezori
