// libsecret (through GLib) must come before Qt: Qt defines "signals" as a keyword macro.
#include <libsecret/secret.h>

#include "platform/system/SecretStore.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include "platform/system/WeakRef.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace ui {

// ---------------------------------------------------------------------------------------------
// The current store

namespace {
std::shared_ptr<SecretStore>& currentSlot()
{
    static std::shared_ptr<SecretStore> store;
    return store;
}
}  // namespace

SecretStore::~SecretStore() = default;

std::shared_ptr<SecretStore> SecretStore::current()
{
    return currentSlot();
}

void SecretStore::setCurrent(std::shared_ptr<SecretStore> store)
{
    currentSlot() = std::move(store);
}

// ---------------------------------------------------------------------------------------------
// Asynchronous calls

namespace {
// Where finished jobs hand their completions to the main thread: an object of the main thread
// that lives as long as the application object. A job that finishes after it is gone (the
// application is closing) drops its completion.
class Mailbox : public QObject {
public:
    // Never destroyed: a store's thread may still finish a job while the process exits.
    static std::mutex& mutex()
    {
        static auto* m = new std::mutex;
        return *m;
    }
    static Mailbox*& slot()
    {
        static Mailbox* box = nullptr;
        return box;
    }
    // On the main thread, before any job that delivers is started.
    static void open()
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (!slot() && QCoreApplication::instance())
            slot() = new Mailbox(QCoreApplication::instance());
    }
    // From any thread.
    static void deliver(std::function<void()> completion)
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (slot())
            QMetaObject::invokeMethod(slot(), std::move(completion), Qt::QueuedConnection);
    }
    ~Mailbox() override
    {
        std::lock_guard<std::mutex> lock(mutex());
        slot() = nullptr;
    }

private:
    using QObject::QObject;
};
}  // namespace

void SecretStore::runJob(std::function<void()> job)
{
    job();
}

void SecretStore::lookUpSecret(const QString& key, QObject* context,
                               std::function<void(const QString& secret)> completion)
{
    Mailbox::open();
    const WeakRef<QObject> owner(context);
    runJob([this, key, owner, completion = std::move(completion)] {
        const QString secret = secretForKey(key);
        if (!completion)
            return;
        Mailbox::deliver([secret, owner, completion] {
            if (!owner.expired())
                completion(secret);
        });
    });
}

void SecretStore::replaceSecret(const QString& secret, const QString& key, QObject* context,
                                std::function<void(bool stored)> completion)
{
    Mailbox::open();
    const WeakRef<QObject> owner(context);
    runJob([this, secret, key, owner, completion = std::move(completion)] {
        const bool stored = setSecret(secret, key);
        if (!stored)
            removeSecretForKey(key);
        if (!completion)
            return;
        Mailbox::deliver([stored, owner, completion] {
            if (!owner.expired())
                completion(stored);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// The Secret Service

struct SystemSecretStore::Schema {
    SecretSchema schema;
};

namespace {
const char* const kKeyAttribute = "key";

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
}  // namespace

// The store's own thread: runs jobs one after the other, in the order they were posted.
// Jobs still waiting when the store goes away are dropped; a running one is waited for.
class SystemSecretStore::Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        thread_.join();
    }
    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_)
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

template <class Call>
auto SystemSecretStore::inTurn(Call&& call)
{
    using Result = decltype(call());
    if (worker_->isCurrent())
        return call();
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    worker_->post([promise, &call] { promise->set_value(call()); });
    return result.get();
}

void SystemSecretStore::runJob(std::function<void()> job)
{
    worker_->post(std::move(job));
}

SystemSecretStore::SystemSecretStore(const QString& schemaName, int timeoutMs)
    : schemaName_(schemaName.toUtf8())
    , timeoutMs_(timeoutMs)
    , schema_(std::make_unique<Schema>())
    , worker_(std::make_unique<Worker>())
{
    std::memset(&schema_->schema, 0, sizeof(SecretSchema));
    schema_->schema.name = schemaName_.constData();
    schema_->schema.flags = SECRET_SCHEMA_NONE;
    schema_->schema.attributes[0].name = kKeyAttribute;
    schema_->schema.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
}

SystemSecretStore::~SystemSecretStore() = default;

QString SystemSecretStore::secretForKey(const QString& key)
{
    const QByteArray keyBytes = key.toUtf8();
    return inTurn([&] { return withDeadline(timeoutMs_, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(&schema_->schema, cancellable, &error,
                                                    kKeyAttribute, keyBytes.constData(), nullptr);
        dropError(error);
        if (!secret)
            return QString();
        QString text = QString::fromUtf8(secret);
        secret_password_free(secret);
        if (text.isNull())
            text = QStringLiteral("");
        return text;
    }); });
}

bool SystemSecretStore::setSecret(const QString& secret, const QString& key)
{
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray secretBytes = secret.toUtf8();
    const QByteArray label = schemaName_ + ' ' + keyBytes;
    return inTurn([&] { return withDeadline(timeoutMs_, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(
            &schema_->schema, SECRET_COLLECTION_DEFAULT, label.constData(), secretBytes.constData(),
            cancellable, &error, kKeyAttribute, keyBytes.constData(), nullptr);
        const bool ok = stored && !error;
        dropError(error);
        return ok;
    }); });
}

bool SystemSecretStore::removeSecretForKey(const QString& key)
{
    const QByteArray keyBytes = key.toUtf8();
    return inTurn([&] { return withDeadline(timeoutMs_, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        // False without an error means there was nothing to remove.
        secret_password_clear_sync(&schema_->schema, cancellable, &error, kKeyAttribute,
                                   keyBytes.constData(), nullptr);
        const bool ok = !error;
        dropError(error);
        return ok;
    }); });
}

bool SystemSecretStore::isAvailable()
{
    return inTurn([&] { return withDeadline(timeoutMs_, [&](GCancellable* cancellable) {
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
    }); });
}

// ---------------------------------------------------------------------------------------------
// In memory

QString MemorySecretStore::secretForKey(const QString& key)
{
    const auto it = secrets_.constFind(key);
    return it == secrets_.constEnd() ? QString() : it.value();
}

bool MemorySecretStore::setSecret(const QString& secret, const QString& key)
{
    secrets_.insert(key, secret.isNull() ? QStringLiteral("") : secret);
    return true;
}

bool MemorySecretStore::removeSecretForKey(const QString& key)
{
    secrets_.remove(key);
    return true;
}

}  // namespace ui
