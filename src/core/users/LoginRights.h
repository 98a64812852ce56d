#pragma once

#include <QString>
#include <span>

namespace rezori {

// The logged-in user's identity and rights. Every right is named as its
// column of the role (usis_role) and of the view vusermanger. Passwords are
// not kept here: they are checked against the database when needed.
struct TLoginQX {
    QString name;  // 姓名
    QString number = QStringLiteral("-1");  // 工号 as decimal text; "-1" when not found
    bool B_DengJi = false;  // may create examinations and register patients
    bool B_DelRecord = false;  // may delete examinations
    bool B_EditReport = false;  // may save examinations
    bool B_PrinttoPaper = false;  // may print reports
    bool B_uptoPacs = false;  // may upload to PACS
    bool B_SysSetup = false;  // settings, video settings, formats, number rule, users
    bool B_EditOtherReport = false;  // may save examinations of other examining doctors
    bool B_inAndOut = false;  // may export and open image folders
    bool B_EditReportOnPrintView = false;  // may edit from the print preview and case search
    bool B_ChangeJianChaDocNameOnEditEditReport = false;  // examining-doctor field editable
    bool B_ChangeSheHeDocNameOnEditEditReport = false;  // reviewing-doctor field editable
    bool B_CanPrintAfter7Day = false;  // may print more than 7 days after the examination
    bool B_DisablReportAfterPrint = false;  // printed examinations become read-only
    bool B_EnablePrintNoName = false;  // may print without a patient name
    bool B_useGreenMethod = false;  // the number kinds offer "绿色通道"
    bool B_EnableInputPname = false;  // the name field is editable
    bool B_EnableEditMod = false;  // may edit the shared template libraries
    bool B_HisFeeChange = false;  // may use the fee-confirmation menus
    bool B_IsManger = false;  // loaded; nothing depends on it
    bool B_CanUseSecondPwd = false;  // may authorise an exception with the second password

    // Whether the open examination may be changed although its report is
    // released beyond the edit time limit.
    bool exceptionGranted = false;

    bool loggedIn() const { return number != QLatin1String("-1"); }
};

// The right columns in the order of vusermanger, each with its field.
struct RightColumn {
    const char* column;
    bool TLoginQX::*field;
};
std::span<const RightColumn> rightColumns();

}  // namespace rezori
