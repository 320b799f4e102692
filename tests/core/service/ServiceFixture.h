#pragma once
// A phone talking to an in-process service stand-in over loopback.
#include "core/ServiceConfig.h"
#include "platform/views/AlertView.h"
#include "platform/views/ProgressHUD.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QTcpServer>
#include <memory>

namespace service_test {

using ServiceTest = ui::test::StandinTest;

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
