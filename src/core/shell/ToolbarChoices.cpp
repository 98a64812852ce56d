#include "core/shell/ToolbarChoices.h"

#include "core/config/CoreKeys.h"

namespace rezori {

ToolbarChoices readToolbarChoices(TSystemParams& params, const ProgramPresent& present)
{
    ToolbarChoices choices;
    choices.history = present(QStringLiteral("PatientHist.exe")) && readBool(params, keys::ToolbarHistory);
    // The obstetrics item is hidden only when its program exists and the choice is off.
    choices.obstetrics = !(present(QStringLiteral("ObstetCalc.exe")) && !readBool(params, keys::ToolbarObstetrics));
    choices.cardiac = present(QStringLiteral("CardioCalc.exe")) && readBool(params, keys::ToolbarCardiac);
    choices.measurement = readBool(params, keys::ToolbarMeasurement);
    choices.exit = readBool(params, keys::ToolbarExit);
    return choices;
}

}  // namespace rezori
