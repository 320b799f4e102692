#pragma once
#include <QString>

// Where the application store is asked for the newest version, the application's identifier
// there and its page, from the build settings. Tests aim the addresses elsewhere.
class KTAppStore {
public:
    static QString lookupURL();
    static void setLookupURL(const QString& url);
    static QString storeID();
    static QString pageURL();
    static void setPageURL(const QString& url);
    // Back to the build settings.
    static void reset();

    KTAppStore() = delete;
};
