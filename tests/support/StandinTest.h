#pragma once
// A phone with a fresh session, talking over loopback to an in-process service stand-in
// that expects whatever credential this build sends.
#include "core/KTSingletonClass.h"
#include "core/ServiceConfig.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <memory>

namespace ui::test {

class StandinTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        KTSingletonClass::resetForTesting();
        standin = std::make_unique<standin::ServiceStandin>(ServiceConfig::authid());
        ASSERT_NE(standin->start(0), 0) << "stand-in did not start";
        ServiceConfig::setBaseURL(standin->baseUrl());
    }
    void TearDown() override
    {
        ServiceConfig::resetBaseURL();
        standin.reset();
        KTSingletonClass::resetForTesting();
        AppTest::TearDown();
    }

    // Answers `code` with `reply` from now on.
    void answer(const QString& code, const standin::Reply& reply)
    {
        standin->setHandler(code, [reply](const standin::Request&) { return reply; });
    }

    // Waits until the stand-in has recorded a request with this code whose parameters hold
    // every field of `params`.
    ::testing::AssertionResult waitForRequest(const QString& code, const QJsonObject& params = {},
                                              int timeoutMs = kWaitTimeoutMs) const
    {
        return ui::test::waitForRequest(*standin, code, params, timeoutMs);
    }
    // Waits until the stand-in has recorded at least `count` requests with this code.
    ::testing::AssertionResult waitForRequest(const QString& code, qsizetype count, int timeoutMs = kWaitTimeoutMs) const
    {
        return ui::test::waitForRequest(*standin, code, count, timeoutMs);
    }
    // Waits until at least `count` requests with this code went out and every answer on its
    // way has been handled.
    ::testing::AssertionResult waitForAnswer(const QString& code, qsizetype count = 1) const
    {
        ::testing::AssertionResult sent = waitForRequest(code, count);
        return sent ? ui::test::waitForIdle() : sent;
    }
    // How many requests with this code the stand-in received.
    qsizetype sentCount(const QString& code) const { return standin->requestsFor(code).size(); }
    // The parameters of the newest request with this code, or an empty object.
    QJsonObject lastParams(const QString& code) const
    {
        const QList<standin::Request> requests = standin->requestsFor(code);
        return requests.isEmpty() ? QJsonObject() : requests.last().params();
    }

    // A loopback port with nobody listening.
    static quint16 closedPort() { return ui::test::closedPort(); }

    std::unique_ptr<standin::ServiceStandin> standin;
};

}  // namespace ui::test
