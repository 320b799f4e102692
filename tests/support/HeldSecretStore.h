#pragma once
// A secret store that keeps its asynchronous calls waiting until the test lets them run, as a
// slow system store would; a call made directly (which would keep its caller waiting) is
// counted.
#include "platform/system/SecretStore.h"

#include <QList>
#include <functional>

namespace ui::test {

class HeldSecretStore : public MemorySecretStore {
public:
    QString secretForKey(const QString& key) override
    {
        directCalls += !answering_;
        return MemorySecretStore::secretForKey(key);
    }
    bool setSecret(const QString& secret, const QString& key) override
    {
        directCalls += !answering_;
        return MemorySecretStore::setSecret(secret, key);
    }
    // Runs the calls held so far, in order (their completions follow on the event loop).
    void answerHeldCalls()
    {
        answering_ = true;
        while (!held.isEmpty())
            held.takeFirst()();
        answering_ = false;
    }
    int directCalls = 0;
    QList<std::function<void()>> held;

protected:
    void runJob(std::function<void()> job) override { held.append(std::move(job)); }

private:
    bool answering_ = false;
};

}  // namespace ui::test
