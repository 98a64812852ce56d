/*
 * Only the base constructor and destructor; subclasses supply all device behaviour.
 */
#include "capture/VideoDevice.h"

namespace rezori {

VideoDevice::VideoDevice(QObject* parent) : QObject(parent)
{
}

VideoDevice::~VideoDevice() = default;

}  // namespace rezori
