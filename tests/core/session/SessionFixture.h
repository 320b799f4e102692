#pragma once
// A phone with a fresh session, talking to an in-process service stand-in.
#include "core/KTSingletonClass.h"
#include "core/QMBaseTool.h"
#include "core/ServiceConfig.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/SecretStore.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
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

// Runs this test program again as a new process with only the tests matching `filter`
// (tests that run only as a child are named DISABLED_ so ordinary runs pass them by),
// with extra environment; returns its exit code (-1 when it did not finish in time).
inline int runChild(const QString& filter, const QProcessEnvironment& extra, QString* output = nullptr,
                    int timeoutMs = 60000)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        if (output)
            *output = QString::fromLocal8Bit(child.readAll());
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

}  // namespace session_test
