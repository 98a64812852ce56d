/*
 * Pairs each right column of TLoginQX with a pointer to its bool member. Code that loads or stores
 * rights can then loop over one table, as in user.*entry.field, instead of naming twenty fields.
 * Each column text equals its member's name letter for letter. exceptionGranted is not a column
 * and is not listed.
 */
#include "core/users/LoginRights.h"

#include <array>

namespace rezori {

std::span<const RightColumn> rightColumns()
{
    static constexpr std::array columns {
        RightColumn {"B_DengJi", &TLoginQX::B_DengJi},
        RightColumn {"B_DelRecord", &TLoginQX::B_DelRecord},
        RightColumn {"B_EditReport", &TLoginQX::B_EditReport},
        RightColumn {"B_PrinttoPaper", &TLoginQX::B_PrinttoPaper},
        RightColumn {"B_uptoPacs", &TLoginQX::B_uptoPacs},
        RightColumn {"B_SysSetup", &TLoginQX::B_SysSetup},
        RightColumn {"B_EditOtherReport", &TLoginQX::B_EditOtherReport},
        RightColumn {"B_inAndOut", &TLoginQX::B_inAndOut},
        RightColumn {"B_EditReportOnPrintView", &TLoginQX::B_EditReportOnPrintView},
        RightColumn {"B_ChangeJianChaDocNameOnEditEditReport", &TLoginQX::B_ChangeJianChaDocNameOnEditEditReport},
        RightColumn {"B_ChangeSheHeDocNameOnEditEditReport", &TLoginQX::B_ChangeSheHeDocNameOnEditEditReport},
        RightColumn {"B_CanPrintAfter7Day", &TLoginQX::B_CanPrintAfter7Day},
        RightColumn {"B_DisablReportAfterPrint", &TLoginQX::B_DisablReportAfterPrint},
        RightColumn {"B_EnablePrintNoName", &TLoginQX::B_EnablePrintNoName},
        RightColumn {"B_useGreenMethod", &TLoginQX::B_useGreenMethod},
        RightColumn {"B_EnableInputPname", &TLoginQX::B_EnableInputPname},
        RightColumn {"B_EnableEditMod", &TLoginQX::B_EnableEditMod},
        RightColumn {"B_HisFeeChange", &TLoginQX::B_HisFeeChange},
        RightColumn {"B_IsManger", &TLoginQX::B_IsManger},
        RightColumn {"B_CanUseSecondPwd", &TLoginQX::B_CanUseSecondPwd},
    };
    // The span refers to a static array, so it stays valid for the whole program and callers may
    // keep it.
    return columns;
}

}  // namespace rezori
