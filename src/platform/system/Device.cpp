#include "platform/system/Device.h"

namespace ui {

Device& Device::currentDevice()
{
    static Device device;
    return device;
}

Device::Device()
{
    reset();
}

void Device::reset()
{
    const QString fromEnv = qEnvironmentVariable("APP_SYSTEM_VERSION");
    systemVersion_ = fromEnv.isEmpty() ? QString::fromLatin1(kDefaultSystemVersion) : fromEnv;
}

}  // namespace ui
