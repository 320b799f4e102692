// The Secret Service through libsecret: the one place that links it.
// libsecret (through GLib) must come before Qt: Qt defines "signals" as a keyword macro.
#include <libsecret/secret.h>

#include "platform/system/SecretServiceCalls.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace ui {

namespace {

const char* const kKeyAttribute = "key";

// The schema of the items: one string attribute, "key".
SecretSchema schemaNamed(const QByteArray& name)
{
    SecretSchema schema;
    std::memset(&schema, 0, sizeof(SecretSchema));
    schema.name = name.constData();
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0].name = kKeyAttribute;
    schema.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return schema;
}

// Runs call(cancellable); a watchdog cancels the cancellable when the call is still running
// after timeoutMs, which makes the blocking D-Bus call return with an error.
template <class Call>
auto withDeadline(int timeoutMs, Call&& call)
{
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!finished.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done; }))
            g_cancellable_cancel(cancellable);
    });
    auto result = call(cancellable);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    g_object_unref(cancellable);
    return result;
}

void dropError(GError*& error)
{
    if (error) {
        g_error_free(error);
        error = nullptr;
    }
}

QString lookup(const QByteArray& schemaName, const QByteArray& key, int timeoutMs)
{
    const SecretSchema schema = schemaNamed(schemaName);
    return withDeadline(timeoutMs, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(&schema, cancellable, &error, kKeyAttribute, key.constData(),
                                                    nullptr);
        dropError(error);
        if (!secret)
            return QString();
        QString text = QString::fromUtf8(secret);
        secret_password_free(secret);
        if (text.isNull())
            text = QStringLiteral("");
        return text;
    });
}

bool store(const QByteArray& schemaName, const QByteArray& label, const QByteArray& secret, const QByteArray& key,
           int timeoutMs)
{
    const SecretSchema schema = schemaNamed(schemaName);
    return withDeadline(timeoutMs, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, label.constData(),
                                                           secret.constData(), cancellable, &error, kKeyAttribute,
                                                           key.constData(), nullptr);
        const bool ok = stored && !error;
        dropError(error);
        return ok;
    });
}

bool clear(const QByteArray& schemaName, const QByteArray& key, int timeoutMs)
{
    const SecretSchema schema = schemaNamed(schemaName);
    return withDeadline(timeoutMs, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        // False without an error means there was nothing to remove.
        secret_password_clear_sync(&schema, cancellable, &error, kKeyAttribute, key.constData(), nullptr);
        const bool ok = !error;
        dropError(error);
        return ok;
    });
}

bool available(int timeoutMs)
{
    return withDeadline(timeoutMs, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, cancellable, &error);
        if (!service) {
            dropError(error);
            return false;
        }
        SecretCollection* collection = secret_collection_for_alias_sync(
            service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable, &error);
        dropError(error);
        bool ok = false;
        if (collection) {
            ok = !secret_collection_get_locked(collection);
            g_object_unref(collection);
        }
        g_object_unref(service);
        return ok;
    });
}

const SecretServiceCalls kCalls{&lookup, &store, &clear, &available};

}  // namespace

}  // namespace ui

extern "C" Q_DECL_EXPORT const ui::SecretServiceCalls* ui_secretServiceCalls()
{
    return &ui::kCalls;
}
