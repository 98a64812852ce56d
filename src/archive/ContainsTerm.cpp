#include "archive/ContainsTerm.h"

#include "core/database/Dialect.h"

namespace rezori {

QString containsTerm(const Dialect& dialect, const QString& column, const QString& pattern, const QString& /*value*/)
{
    return column + QLatin1Char(' ') + dialect.likeOperator() + QLatin1Char(' ') + pattern;
}

}  // namespace rezori
