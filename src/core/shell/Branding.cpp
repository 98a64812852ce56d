/*
 * Builds the Branding record: defaults() fills fixed text, and load() reads each field listed in
 * kFields from the "config" section of the INI file found case-insensitively under the program
 * directory. A missing file or a load error falls back to the defaults, while a missing key yields
 * empty text rather than its default.
 */
#include "core/shell/Branding.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/text/IniFile.h"

namespace rezori {

namespace {

// Pairs an INI key with the Branding member it fills, so load() needs one loop instead of one line
// per field.
struct BrandingField {
    const char* key;
    QString Branding::*field;
};

// Keys are looked up exactly as spelled here, so the file must use the same spelling.
constexpr BrandingField kFields[] = {
    {"AppName", &Branding::appName},
    {"MainFormCaption", &Branding::mainFormCaption},
    {"Company_name", &Branding::companyName},
    {"Company_JianCheng", &Branding::companyShortName},
    {"Company_Address", &Branding::companyAddress},
    {"Comany_WebUrl", &Branding::companyWebUrl},
    {"Company_Email", &Branding::companyEmail},
    {"Company_Tel", &Branding::companyTel},
    {"Company_Fax", &Branding::companyFax},
    {"Company_Mobile", &Branding::companyMobile},
};

}  // namespace

Branding Branding::defaults()
{
    Branding branding;
    branding.appName = QStringLiteral("医学影像归像管理系统〖超声医学学影像工作站");
    branding.mainFormCaption = QStringLiteral("〖超声医学影像工作站〗");
    branding.companyName = QStringLiteral("XX科技有限公司");
    branding.companyShortName = QStringLiteral("医学影像");
    branding.companyAddress = QStringLiteral(" ");
    branding.companyWebUrl = QStringLiteral(" ");
    branding.companyEmail = QStringLiteral(" ");
    branding.companyTel = QString();
    branding.companyFax = QStringLiteral(" ");
    branding.companyMobile = QStringLiteral(" ");
    return branding;
}

QString Branding::fileName()
{
    return QStringLiteral("backimage/boad.gif");
}

Branding Branding::load(const QString& programDirectory)
{
    const QString path = findCaseInsensitive(programDirectory, fileName());
    if (path.isEmpty())
        return defaults();
    IniFile file;
    try {
        // IniFile::load reports failure by throwing Error; the message is logged under the title
        // "Branding" and the defaults are returned.
        file = IniFile::load(path);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("Branding"), e.message());
        return defaults();
    }
    Branding branding;
    for (const BrandingField& field : kFields)
        branding.*field.field = file.readString(QStringLiteral("config"), QString::fromLatin1(field.key), QString());
    return branding;
}

QString Branding::aboutMenuText() const
{
    return QStringLiteral("关于") + companyShortName;
}

}  // namespace rezori
