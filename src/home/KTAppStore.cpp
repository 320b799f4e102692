#include "home/KTAppStore.h"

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

QString KTAppStore::lookupURL()
{
    return overrides().lookup.isEmpty() ? QStringLiteral(APP_STORE_LOOKUP_URL) : overrides().lookup;
}

void KTAppStore::setLookupURL(const QString& url)
{
    overrides().lookup = url;
}

QString KTAppStore::storeID()
{
    return QStringLiteral(APP_STORE_ID);
}

QString KTAppStore::pageURL()
{
    return overrides().page.isEmpty() ? QStringLiteral(APP_STORE_PAGE_URL) : overrides().page;
}

void KTAppStore::setPageURL(const QString& url)
{
    overrides().page = url;
}

void KTAppStore::lookup(const QJsonObject& fields, ui::HttpClient::Success success, ui::HttpClient::Failure failure)
{
    QUrl url(lookupURL());
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("id"), storeID());
    url.setQuery(query);
    ServiceRequest::newClient()->POST(url.toString(QUrl::FullyEncoded), fields, std::move(success), std::move(failure));
}

void KTAppStore::reset()
{
    overrides() = Overrides();
}
