#pragma once
// A phone talking to an in-process service stand-in over loopback.
#include "core/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/ProgressHUD.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QTcpServer>
#include <memory>

namespace service_test {

class ServiceTest : public ui::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The stand-in expects whatever credential this build sends.
        standin = std::make_unique<standin::ServiceStandin>(ServiceConfig::authid());
        ASSERT_NE(standin->start(0), 0) << "stand-in did not start";
        ServiceConfig::setBaseURL(standin->baseUrl());
    }
    void TearDown() override
    {
        ServiceConfig::resetBaseURL();
        standin.reset();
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

inline standin::Reply jsonReply(const QByteArray& body, const QByteArray& contentType = "text/plain; charset=utf-8",
                                int status = 200)
{
    standin::Reply reply;
    reply.body = body;
    reply.contentType = contentType;
    reply.status = status;
    return reply;
}

// A screen stand-in: the owner and alert delegate of its requests.
class FakeScreen : public QObject, public ui::AlertViewDelegate {
public:
    void clickedButtonAtIndex(ui::AlertView*, int index) override { clicked << index; }
    QList<int> clicked;
};

inline bool hudShows(ui::ProgressHUD::Kind kind, const QString& text)
{
    return ui::ProgressHUD::currentKind() == kind && ui::ProgressHUD::currentText() == text;
}

inline bool historyHas(ui::ProgressHUD::Kind kind)
{
    for (const auto& event : ui::ProgressHUD::history())
        if (event.kind == kind)
            return true;
    return false;
}

}  // namespace service_test
