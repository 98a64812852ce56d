#pragma once

#include <QString>

namespace rezori {

// The branding record: titles, company and contact details. It comes from
// "backimage/boad.gif" in the program directory, which despite its name is a
// GBK INI file (section "config"); a key missing from the file reads as
// empty text, and without the file the built-in defaults apply.
struct Branding {
    QString appName;
    QString mainFormCaption;
    QString companyName;
    QString companyShortName;
    QString companyAddress;
    QString companyWebUrl;
    QString companyEmail;
    QString companyTel;
    QString companyFax;
    QString companyMobile;

    static Branding defaults();
    static Branding load(const QString& programDirectory);
    static QString fileName();  // relative to the program directory

    // The caption of the "about" menu item.
    QString aboutMenuText() const;
};

}  // namespace rezori
