/*
 * Sets up Chinese for the whole application. It sets the default locale to Chinese (China) and
 * installs Qt's own Chinese translation catalogues. It maps the Windows CJK and UI font names to
 * Noto CJK families and makes Noto Sans CJK SC at 10 points the application font.
 */
#include "app/Localisation.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rezori {

namespace {

struct FontSubstitution {
    const char* windowsName;
    const char* family;  // a family of fonts-noto-cjk
};

// Each Windows name maps to an installed family: serif-style Chinese faces go to the serif family,
// and sans and UI faces go to the sans family.
constexpr FontSubstitution kFontSubstitutions[] = {
    {"宋体", "Noto Serif CJK SC"},
    {"SimSun", "Noto Serif CJK SC"},
    {"新宋体", "Noto Serif CJK SC"},
    {"NSimSun", "Noto Serif CJK SC"},
    {"仿宋", "Noto Serif CJK SC"},
    {"仿宋_GB2312", "Noto Serif CJK SC"},
    {"楷体", "Noto Serif CJK SC"},
    {"楷体_GB2312", "Noto Serif CJK SC"},
    {"黑体", "Noto Sans CJK SC"},
    {"SimHei", "Noto Sans CJK SC"},
    {"微软雅黑", "Noto Sans CJK SC"},
    {"Microsoft YaHei", "Noto Sans CJK SC"},
    {"MS Sans Serif", "Noto Sans CJK SC"},
    {"Tahoma", "Noto Sans CJK SC"},
};

}  // namespace

void installChineseLocalisation(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A catalogue that is missing or fails to load is not an error: its translator is deleted and
    // Qt's texts stay untranslated. A loaded translator is parented to the application, so it
    // lives until the application ends.
    for (const char* catalogue : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder))
            QApplication::installTranslator(translator);
        else
            delete translator;
    }
    // After this, a font request for a listed name such as "SimSun" resolves to the mapped Noto
    // family.
    for (const FontSubstitution& substitution : kFontSubstitutions)
        QFont::insertSubstitution(QString::fromUtf8(substitution.windowsName), QString::fromUtf8(substitution.family));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
}

}  // namespace rezori
