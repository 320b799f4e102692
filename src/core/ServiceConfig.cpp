#include "core/ServiceConfig.h"

#include "AppConfig.h"

namespace {

QString initialBaseURL()
{
    const QString fromEnvironment = qEnvironmentVariable("APP_SERVICE_BASE_URL");
    return fromEnvironment.isEmpty() ? QStringLiteral(APP_SERVICE_BASE_URL) : fromEnvironment;
}

QString& currentBaseURL()
{
    static QString url = initialBaseURL();
    return url;
}

}  // namespace

QString ServiceConfig::baseURL()
{
    return currentBaseURL();
}

void ServiceConfig::setBaseURL(const QString& url)
{
    currentBaseURL() = url;
}

void ServiceConfig::resetBaseURL()
{
    currentBaseURL() = initialBaseURL();
}

QString ServiceConfig::authid()
{
    return QStringLiteral(APP_SERVICE_AUTHID);
}

QString ServiceConfig::directURL(const QString& code)
{
    // Joined as text: URL resolution would fold the two slashes into one.
    return baseURL() + QLatin1Char('/') + code;
}

QString ServiceConfig::toolURL(const QString& path)
{
    return baseURL() + path;
}
