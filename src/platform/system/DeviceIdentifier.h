#pragma once
#include <QString>
#include <functional>

namespace ui {

// An identifier of this device that stays the same across runs: made once (a UUID) and kept
// in the secret store (the phone's keychain), so reinstalling the application keeps it too,
// and in a file of the application's Library folder, which is what a launch reads: the store
// is never waited for. Behind the launch, the store is asked: an identifier it kept from an
// earlier install (and the file does not have) takes over, and one it lacks is put there.
class DeviceIdentifier {
public:
    // The identifier, at once: the file's, or a new one on the very first run.
    static QString deviceIdentifier();

    // Runs `handler` on the main thread when the store's identifier from an earlier install
    // has replaced the one deviceIdentifier() gave (at most once per process).
    static void setReplacedHandler(std::function<void(const QString& identifier)> handler);

    static constexpr const char* kSecretKey = "DeviceIdentifier";
    static constexpr const char* kFallbackFileName = "device-identifier";
    static constexpr const char* kSecretSchema = "ui.device-identifier";
};

}  // namespace ui
