#include "platform/system/SecretStore.h"

#include "platform/system/Module.h"
#include "platform/system/SecretServiceCalls.h"
#include "platform/system/WeakRef.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <condition_variable>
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

namespace {
// The calls from their module, loaded with the first call (on a store's thread); null when the
// module cannot be loaded: the store then answers as one that cannot be reached.
const SecretServiceCalls* serviceCalls()
{
    return Module::calls<SecretServiceCalls>(QString::fromLatin1(kSecretsModuleFile), kSecretServiceCallsSymbol);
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
    : schemaName_(schemaName.toUtf8()), timeoutMs_(timeoutMs), worker_(std::make_unique<Worker>())
{
}

SystemSecretStore::~SystemSecretStore() = default;

QString SystemSecretStore::secretForKey(const QString& key)
{
    const QByteArray keyBytes = key.toUtf8();
    return inTurn([&] {
        const SecretServiceCalls* calls = serviceCalls();
        return calls ? calls->lookup(schemaName_, keyBytes, timeoutMs_) : QString();
    });
}

bool SystemSecretStore::setSecret(const QString& secret, const QString& key)
{
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray secretBytes = secret.toUtf8();
    const QByteArray label = schemaName_ + ' ' + keyBytes;
    return inTurn([&] {
        const SecretServiceCalls* calls = serviceCalls();
        return calls && calls->store(schemaName_, label, secretBytes, keyBytes, timeoutMs_);
    });
}

bool SystemSecretStore::removeSecretForKey(const QString& key)
{
    const QByteArray keyBytes = key.toUtf8();
    return inTurn([&] {
        const SecretServiceCalls* calls = serviceCalls();
        return calls && calls->clear(schemaName_, keyBytes, timeoutMs_);
    });
}

bool SystemSecretStore::isAvailable()
{
    return inTurn([&] {
        const SecretServiceCalls* calls = serviceCalls();
        return calls && calls->available(timeoutMs_);
    });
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
