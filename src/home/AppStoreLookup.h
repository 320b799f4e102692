#pragma once
#include "platform/data/HttpClient.h"

#include <QJsonObject>
#include <QString>

// Where the application store is asked for the newest version, the application's identifier
// there and its page, from the build settings. Tests aim the addresses elsewhere.
class AppStoreLookup {
public:
    static QString lookupURL();
    static void setLookupURL(const QString& url);
    static QString storeID();
    static QString pageURL();
    static void setPageURL(const QString& url);
    // Asks the store for the newest version: a POST of the form `fields` to the lookup
    // address with the store identifier as its query parameter "id", through the service's
    // HTTP client (answers accepted as "text/plain" and "text/html").
    static void lookup(const QJsonObject& fields, ui::HttpClient::Success success, ui::HttpClient::Failure failure);

    // Back to the build settings.
    static void reset();

    AppStoreLookup() = delete;
};
