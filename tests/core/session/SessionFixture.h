#pragma once
// A phone with a fresh session, talking to an in-process service stand-in.
#include "core/KTSingletonClass.h"
#include "core/QMBaseTool.h"
#include "core/ServiceConfig.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/SecretStore.h"
#include "standin/ServiceStandin.h"
#include "support/ChildProcess.h"
#include "support/StandinTest.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <memory>

namespace session_test {

class SessionTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        secrets = std::dynamic_pointer_cast<ui::MemorySecretStore>(ui::SecretStore::current());
        ASSERT_NE(secrets, nullptr) << "tests run with the in-memory secret store";
    }

    // Answers the sign-in with "code" "1" and this user record from now on.
    void answerSignIn(const QJsonObject& record)
    {
        answerSignIn(standin::Reply::answer("1", "登录成功", QJsonArray{record}));
    }
    void answerSignIn(const standin::Reply& reply)
    {
        standin->setHandler(QStringLiteral("KRQM1025"), [reply](const standin::Request&) { return reply; });
    }

    // Signs in and waits for the answer to be handled; returns how often the finish closure ran.
    int signIn(const QString& uid, const QString& password, bool save = true)
    {
        int finished = 0;
        const qsizetype before = standin->requestsFor(QStringLiteral("KRQM1025")).size();
        KTSingletonClass::sendLoginWithUid(uid, password, save, [&finished] { ++finished; });
        EXPECT_TRUE(waitForAnswer(QStringLiteral("KRQM1025"), before + 1)) << "no answer to the sign-in";
        return finished;
    }

    std::shared_ptr<ui::MemorySecretStore> secrets;
};

// Children of the test program (see support/ChildProcess.h).
using ui::test::runChild;

}  // namespace session_test
