#include "output/layout/BuiltInLayout.h"

#include "output/layout/Fr3Reader.h"

#include <QFile>

namespace rezori {

namespace {

Layout readCompiledIn(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the built-in report layout %s is missing from the program", qPrintable(resource));
    Layout read = readFr3(file.readAll());
    read.builtIn = true;
    return read;
}

}  // namespace

// Each is read once; a layout is a value, so every caller gets its own copy to fill.

Layout builtInLayout()
{
    static const Layout layout = readCompiledIn(QStringLiteral(":/output/a4.fr3"));
    return layout;
}

Layout builtInListLayout()
{
    static const Layout layout = readCompiledIn(QStringLiteral(":/output/病案管理-病人列表.fr3"));
    return layout;
}

}  // namespace rezori
