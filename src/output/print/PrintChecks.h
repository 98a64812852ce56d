#pragma once

#include "core/users/LoginRights.h"
#include "record/PatientFields.h"

#include <QDateTime>
#include <QString>

namespace rezori {

class TSystemParams;

// The questions a print check puts to the user.
class PrintQuestions {
public:
    enum class Icon { Information, Warning, Error };

    virtual ~PrintQuestions() = default;
    virtual void tell(const QString& title, const QString& text, Icon icon) = 0;
    // Yes/No; true for Yes.
    virtual bool ask(const QString& title, const QString& text, bool noByDefault) = 0;
};

// What the checks before a preview look at.
struct PrintCheckInput {
    PatientFields fields;  // as on screen
    TLoginQX login;
    bool forceMarker = false;  // "B_ForceYinYanXing"
    bool markerTouched = false;  // the positive/negative box was clicked or changed since the record was opened
    bool forceAutoSave = false;  // "ForceAutoSave"
    int saveCount = 0;  // saves since the record was opened
    bool warnEmptyParts = false;  // the named value "打印时部位为空时警告提示"
    bool forceSelectParts = true;  // "B_ForceSeletPartItem"
    QDateTime now;

    static PrintCheckInput fromSettings(TSystemParams& params);
};

// The checks of the print preview command, in their order. Each stops the
// command (false) after telling the user why, or lets it go on; warnings that
// do not stop are told too. Before the record is saved:
bool checksBeforeSave(const PrintCheckInput& input, PrintQuestions& questions);
// After the record was saved:
bool checksAfterSave(const PrintCheckInput& input, PrintQuestions& questions);

// The right to print; without it the user is told so.
bool checkPrintRight(const TLoginQX& login, PrintQuestions& questions);

}  // namespace rezori
