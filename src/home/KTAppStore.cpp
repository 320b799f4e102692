#include "home/KTAppStore.h"

#include "AppConfig.h"
#include "core/ServiceRequest.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
QString& lookupOverride()
{
    static QString value;
    return value;
}
QString& pageOverride()
{
    static QString value;
    return value;
}
}  // namespace

QString KTAppStore::lookupURL()
{
    return lookupOverride().isEmpty() ? QStringLiteral(APP_STORE_LOOKUP_URL) : lookupOverride();
}

void KTAppStore::setLookupURL(const QString& url)
{
    lookupOverride() = url;
}

QString KTAppStore::storeID()
{
    return QStringLiteral(APP_STORE_ID);
}

QString KTAppStore::pageURL()
{
    return pageOverride().isEmpty() ? QStringLiteral(APP_STORE_PAGE_URL) : pageOverride();
}

void KTAppStore::setPageURL(const QString& url)
{
    pageOverride() = url;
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
    lookupOverride().clear();
    pageOverride().clear();
}
