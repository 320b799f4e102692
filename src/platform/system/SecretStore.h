#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace ui {

// A place for secrets by key name (the phone's keychain). Operations never throw and never
// report anything to the user: a store that cannot be reached answers false or a null text.
class SecretStore {
public:
    virtual ~SecretStore();

    // The secret stored under `key`; a null text when there is none or the store does not answer.
    virtual QString secretForKey(const QString& key) = 0;
    // Stores `secret` under `key`, replacing an older one; false when the store does not answer.
    virtual bool setSecret(const QString& secret, const QString& key) = 0;
    // Removes the secret under `key`; true when none is left behind.
    virtual bool removeSecretForKey(const QString& key) = 0;

    // The same without waiting for the store: the work runs where a slow store keeps nobody
    // waiting (the system store's own thread), after every call asked for before it, and the
    // completion (optional) runs later on the main thread while `context` lives (a null
    // context: always).
    // The secret under `key`, as secretForKey gives it.
    void lookUpSecret(const QString& key, QObject* context, std::function<void(const QString& secret)> completion);
    // Stores `secret` under `key`; when the store does not take it, removes what `key` held,
    // so no older secret is left behind. The completion hears whether it was stored.
    void replaceSecret(const QString& secret, const QString& key, QObject* context,
                       std::function<void(bool stored)> completion);

    // The store the process uses; null until one is installed.
    static std::shared_ptr<SecretStore> current();
    static void setCurrent(std::shared_ptr<SecretStore> store);

protected:
    // Runs a job of the asynchronous calls; here and now unless a store has a thread of its own.
    virtual void runJob(std::function<void()> job);
};

// The desktop's credential store, spoken to over D-Bus (Secret Service). Items are kept in
// the default collection under the schema `schemaName` with one attribute "key".
// Every call gives up after `timeoutMs` (an unreachable service usually fails at once; a
// locked collection that would need a prompt is given up on when the time runs out).
// Calls run one after the other on the store's own thread: the asynchronous ones keep the
// caller free, the others wait for their turn there. libsecret is loaded there with the first
// call (SecretServiceCalls.h).
class SystemSecretStore : public SecretStore {
public:
    explicit SystemSecretStore(const QString& schemaName, int timeoutMs = 3000);
    ~SystemSecretStore() override;

    QString secretForKey(const QString& key) override;
    bool setSecret(const QString& secret, const QString& key) override;
    bool removeSecretForKey(const QString& key) override;

    // Whether a Secret Service answers and its default collection exists and is unlocked.
    bool isAvailable();

    QString schemaName() const { return QString::fromUtf8(schemaName_); }

protected:
    void runJob(std::function<void()> job) override;

private:
    class Worker;
    // Runs `call` on the store's thread after the jobs before it and waits for its result.
    template <class Call>
    auto inTurn(Call&& call);
    QByteArray schemaName_;
    int timeoutMs_;
    std::unique_ptr<Worker> worker_;
};

// Secrets kept in memory for the life of the object (tests, and machines without a store).
class MemorySecretStore : public SecretStore {
public:
    QString secretForKey(const QString& key) override;
    bool setSecret(const QString& secret, const QString& key) override;
    bool removeSecretForKey(const QString& key) override;

    qsizetype count() const { return secrets_.size(); }

private:
    QHash<QString, QString> secrets_;
};

}  // namespace ui
