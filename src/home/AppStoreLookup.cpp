#include "home/AppStoreLookup.h"

#include "AppConfig.h"
#include "core/ServiceRequest.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
// Addresses a test put in place of the build settings' (empty: none).
struct Overrides {
    QString lookup;
    QString page;
};
Overrides& overrides()
{
    static Overrides value;
    return value;
}
}  // namespace

QString AppStoreLookup::lookupURL()
{
    return overrides().lookup.isEmpty() ? QStringLiteral(APP_STORE_LOOKUP_URL) : overrides().lookup;
}

void AppStoreLookup::setLookupURL(const QString& url)
{
    overrides().lookup = url;
}

QString AppStoreLookup::storeID()
{
    return QStringLiteral(APP_STORE_ID);
}

QString AppStoreLookup::pageURL()
{
    return overrides().page.isEmpty() ? QStringLiteral(APP_STORE_PAGE_URL) : overrides().page;
}

void AppStoreLookup::setPageURL(const QString& url)
{
    overrides().page = url;
}

void AppStoreLookup::lookup(const QJsonObject& fields, ui::HttpClient::Success success, ui::HttpClient::Failure failure)
{
    QUrl url(lookupURL());
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("id"), storeID());
    url.setQuery(query);
    ServiceRequest::newClient()->POST(url.toString(QUrl::FullyEncoded), fields, std::move(success), std::move(failure));
}

void AppStoreLookup::reset()
{
    overrides() = Overrides();
}
