// Reachability read from the network interfaces: which links make the internet and the local
// Wi-Fi network reachable.
#include "platform/data/Reachability.h"
#include "platform/data/ReachabilityPrivate.h"

#include <gtest/gtest.h>

#include <algorithm>

using ui::Reachability;
using ui::ReachabilityPrivate;
using Kind = Reachability::Link::Kind;

namespace {

Reachability::Link link(Kind kind, bool running, bool address, bool wide)
{
    Reachability::Link l;
    l.kind = kind;
    l.running = running;
    l.hasAddress = address;
    l.hasWideAddress = wide;
    return l;
}

TEST(ReachabilityTest, LinksThatAreUpWithAnAddressMakeTheNetworkReachable)
{
    const Reachability::Link loopback = link(Kind::Loopback, true, true, true);
    const struct {
        const char* name;
        QList<Reachability::Link> links;
        bool internet;
        bool wifi;
    } cases[] = {
        {"no interfaces listed: the system cannot tell", {}, true, true},
        {"loopback only", {loopback}, false, false},
        {"wired with a routable address", {loopback, link(Kind::Wired, true, true, true)}, true, false},
        {"wired cable out", {loopback, link(Kind::Wired, false, true, true)}, false, false},
        {"wired with a link-local address only", {link(Kind::Wired, true, true, false)}, false, false},
        {"Wi-Fi joined, no address yet", {link(Kind::WiFi, true, false, false)}, false, false},
        {"Wi-Fi with a link-local address only", {link(Kind::WiFi, true, true, false)}, false, true},
        {"Wi-Fi with a routable address", {link(Kind::WiFi, true, true, true)}, true, true},
        {"Wi-Fi down", {loopback, link(Kind::WiFi, false, true, true)}, false, false},
        {"a link of no reported kind", {link(Kind::Unknown, true, true, false)}, false, true},
        {"one link up among links down",
         {link(Kind::WiFi, false, false, false), link(Kind::Wired, true, true, true)}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reachability::internetReachable(c.links), c.internet);
        EXPECT_EQ(Reachability::localWiFiReachable(c.links), c.wifi);
    }
}

TEST(ReachabilityTest, TheSystemsInterfacesAreReadAndAForcedAnswerWins)
{
    // This machine has at least its loopback, read as such.
    const QList<Reachability::Link> links = Reachability::systemLinks();
    EXPECT_TRUE(std::any_of(links.cbegin(), links.cend(), [](const Reachability::Link& l) {
        return l.kind == Kind::Loopback;
    }));
    for (const bool forced : {false, true}) {
        ReachabilityPrivate::setForced(forced);
        EXPECT_EQ(Reachability::isInternetReachable(), forced);
        EXPECT_EQ(Reachability::isLocalWiFiReachable(), forced);
    }
    ReachabilityPrivate::setForced(std::nullopt);
    EXPECT_EQ(ReachabilityPrivate::forced(), std::nullopt);
    EXPECT_EQ(Reachability::isInternetReachable(), Reachability::internetReachable(Reachability::systemLinks()));
}

}  // namespace
