#pragma once
#include <QString>

namespace ui {

// The phone the application runs on. Only the system version is played: the version text
// of the phone system ("9.3"), read from APP_SYSTEM_VERSION when set; tests change it to
// walk the paths that depend on it.
class Device {
public:
    static Device& currentDevice();

    QString systemVersion() const { return systemVersion_; }
    void setSystemVersion(const QString& version) { systemVersion_ = version; }
    // Back to the environment's version or the default.
    void reset();

    static constexpr const char* kDefaultSystemVersion = "9.3";

private:
    Device();
    QString systemVersion_;
};

}  // namespace ui
