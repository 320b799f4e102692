#include "platform/data/Reachability.h"

#include <QNetworkInformation>

namespace ui {

namespace {

std::optional<bool>& forced()
{
    static std::optional<bool> value;
    return value;
}

// The loaded backend, or nullptr when none can be loaded. Loading is tried once.
QNetworkInformation* information()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

}  // namespace

bool Reachability::isInternetReachable()
{
    if (forced())
        return *forced();
    QNetworkInformation* info = information();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Unknown:
        return true;
    default:
        return false;
    }
}

bool Reachability::isLocalWiFiReachable()
{
    if (forced())
        return *forced();
    QNetworkInformation* info = information();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        return true;
    case QNetworkInformation::Reachability::Disconnected:
        return false;
    default:
        break;
    }
    if (!info->supports(QNetworkInformation::Feature::TransportMedium))
        return true;
    const auto medium = info->transportMedium();
    return medium == QNetworkInformation::TransportMedium::WiFi
        || medium == QNetworkInformation::TransportMedium::Unknown;
}

void Reachability::setForcedForTesting(std::optional<bool> reachable)
{
    forced() = reachable;
}

std::optional<bool> Reachability::forcedForTesting()
{
    return forced();
}

}  // namespace ui
