#pragma once
// A phone with a fresh session, talking over loopback to an in-process service stand-in
// that expects whatever credential this build sends.
#include "core/KTSingletonClass.h"
#include "core/ServiceConfig.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QTcpServer>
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

    // A loopback port with nobody listening.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

    std::unique_ptr<standin::ServiceStandin> standin;
};

}  // namespace ui::test
