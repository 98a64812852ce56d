/*
 * Reads and stores the VT-133 recording size index, saving config.xml on each choice.
 */
#include "capture/settings/Vt133VideoSettings.h"

#include "capture/VideoKeys.h"

namespace rezori {

int Vt133VideoSettings::recordSize() const
{
    return readInteger(params(), keys::Vt133RecordType);
}

void Vt133VideoSettings::chooseRecordSize(int index)
{
    writeInteger(params(), keys::Vt133RecordType, index);
    saveConfig();
}

}  // namespace rezori
