#pragma once
#include <QString>

// Where the driving-school service lives and the tenant credential it expects, both build
// settings (settings.cmake). The base URL ends in "/".
//
// The base URL can be pointed elsewhere before the first request: the environment variable
// APP_SERVICE_BASE_URL, read once at first use, or setBaseURL() (tests aim it at an
// in-process stand-in). The credential has no such switch and is never printed or logged.
class ServiceConfig {
public:
    static QString baseURL();
    static void setBaseURL(const QString& url);
    // Back to the build setting (or the environment variable).
    static void resetBaseURL();

    static QString authid();

    // Direct road, as the screens address the service: base URL, "/", request code. The base
    // URL already ends in "/", so two slashes stand before the code.
    static QString directURL(const QString& code);
    // Tool road: base URL followed directly by the path, one slash before a request code.
    static QString toolURL(const QString& path);
};
