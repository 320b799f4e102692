#include "platform/data/Reachability.h"
#include "platform/data/ReachabilityPrivate.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <algorithm>
#include <atomic>

namespace ui {

namespace {

// -1 for the system's answers, else the forced one.
std::atomic<int>& forcedValue()
{
    static std::atomic<int> value{-1};
    return value;
}

Reachability::Link::Kind kindOf(const QNetworkInterface& interface)
{
    if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
        return Reachability::Link::Kind::Loopback;
    switch (interface.type()) {
    case QNetworkInterface::Loopback:
        return Reachability::Link::Kind::Loopback;
    case QNetworkInterface::Wifi:
        return Reachability::Link::Kind::WiFi;
    case QNetworkInterface::Ethernet:
        return Reachability::Link::Kind::Wired;
    default:
        return Reachability::Link::Kind::Unknown;
    }
}

bool isWide(const QHostAddress& address)
{
    return !address.isNull() && !address.isLoopback() && !address.isLinkLocal();
}

}  // namespace

QList<Reachability::Link> Reachability::systemLinks()
{
    QList<Link> links;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        Link link;
        link.kind = kindOf(interface);
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        link.running = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            link.hasAddress = link.hasAddress || !entry.ip().isNull();
            link.hasWideAddress = link.hasWideAddress || isWide(entry.ip());
        }
        links << link;
    }
    return links;
}

bool Reachability::internetReachable(const QList<Link>& links)
{
    if (links.isEmpty())
        return true;
    return std::any_of(links.cbegin(), links.cend(), [](const Link& link) {
        return link.running && link.kind != Link::Kind::Loopback && link.hasWideAddress;
    });
}

bool Reachability::localWiFiReachable(const QList<Link>& links)
{
    if (links.isEmpty())
        return true;
    return std::any_of(links.cbegin(), links.cend(), [](const Link& link) {
        return link.running && (link.kind == Link::Kind::WiFi || link.kind == Link::Kind::Unknown)
            && link.hasAddress;
    });
}

bool Reachability::isInternetReachable()
{
    if (const std::optional<bool> value = ReachabilityPrivate::forced())
        return *value;
    return internetReachable(systemLinks());
}

bool Reachability::isLocalWiFiReachable()
{
    if (const std::optional<bool> value = ReachabilityPrivate::forced())
        return *value;
    return localWiFiReachable(systemLinks());
}

void ReachabilityPrivate::setForced(std::optional<bool> reachable)
{
    forcedValue() = reachable ? int(*reachable) : -1;
}

std::optional<bool> ReachabilityPrivate::forced()
{
    const int value = forcedValue();
    if (value < 0)
        return std::nullopt;
    return value == 1;
}

}  // namespace ui
