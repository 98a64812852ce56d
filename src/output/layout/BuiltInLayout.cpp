#include "output/layout/BuiltInLayout.h"

#include "output/layout/Fr3Reader.h"

#include <QFile>

namespace rezori {

Layout builtInLayout()
{
    // Read once; a layout is a value, so every caller gets its own copy to fill.
    static const Layout layout = [] {
        QFile file(QStringLiteral(":/output/a4.fr3"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the built-in report layout is missing from the program");
        Layout read = readFr3(file.readAll());
        read.builtIn = true;
        return read;
    }();
    return layout;
}

}  // namespace rezori
