#pragma once
#include <optional>

namespace ui {

// Network reachability as the system reports it (Qt's network-information backends). When
// no backend is available, or the backend cannot tell, the network counts as reachable.
// Use from the main thread.
class Reachability {
public:
    // The internet is reachable.
    static bool isInternetReachable();
    // A local network is reachable over Wi-Fi (or over a link whose kind the system does not
    // report, as on a desktop).
    static bool isLocalWiFiReachable();

    // Tests: force both answers to `reachable`; std::nullopt goes back to the system's.
    static void setForcedForTesting(std::optional<bool> reachable);
    static std::optional<bool> forcedForTesting();
};

}  // namespace ui
