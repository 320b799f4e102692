#pragma once
#include "platform/system/DeviceIdentifier.h"

namespace ui {

// What tests do to the device identifier, kept off its public face.
class DeviceIdentifierPrivate {
public:
    // Forgets the identifier read in this process, as the next run would (the stored one stays).
    static void reset();
};

}  // namespace ui
