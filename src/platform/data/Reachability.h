#pragma once
#include <QList>

namespace ui {

// Network reachability from the system's network interfaces, as a phone tells it: the
// internet counts as reachable while a link other than the loopback is up with an address
// that leads beyond the link itself (not a link-local one); no server is asked. A system
// that lists no interfaces at all counts as reachable. Reading the interfaces is quick and
// loads nothing, so the answer is fresh at every call. Safe from any thread.
class Reachability {
public:
    // The internet is reachable.
    static bool isInternetReachable();
    // A local network is reachable over Wi-Fi (or over a link whose kind the system does not
    // report, as on a desktop): such a link is up with any address of its own.
    static bool isLocalWiFiReachable();

    // One interface as the answers above read it.
    struct Link {
        enum class Kind { WiFi, Wired, Loopback, Unknown };
        Kind kind = Kind::Unknown;
        bool running = false;         // up and running
        bool hasAddress = false;      // any address (link-local included)
        bool hasWideAddress = false;  // an address beyond the link: not loopback, not link-local
    };
    static bool internetReachable(const QList<Link>& links);
    static bool localWiFiReachable(const QList<Link>& links);
    static QList<Link> systemLinks();
};

}  // namespace ui
