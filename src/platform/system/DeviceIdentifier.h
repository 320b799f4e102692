#pragma once
#include <QString>

namespace ui {

// An identifier of this device that stays the same across runs: made once (a UUID) and kept
// in the secret store (the phone's keychain), so reinstalling the application keeps it too.
// When no store answers, it is kept in a file of the application's Library folder instead.
class DeviceIdentifier {
public:
    // The identifier, read once per process (made and kept on the very first run).
    static QString deviceIdentifier();

    // Tests: forget the identifier read in this process (the stored one stays).
    static void resetForTesting();

    static constexpr const char* kSecretKey = "DeviceIdentifier";
    static constexpr const char* kFallbackFileName = "device-identifier";
    static constexpr const char* kSecretSchema = "ui.device-identifier";
};

}  // namespace ui
