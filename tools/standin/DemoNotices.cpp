#include "standin/DemoNotices.h"

#include <QFile>
#include <QJsonDocument>

namespace standin {

DemoNotices::DemoNotices(const QJsonObject& data) : data_(data) {}

QJsonObject DemoNotices::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoNotices::install(ServiceStandin& standin, const QJsonObject& data)
{
    auto demo = std::make_shared<DemoNotices>(data);
    ServiceStandin* server = &standin;
    standin.setHandler(QStringLiteral("KRQM1015"), [demo, server](const Request& r) {
        Reply reply = demo->page(r);
        reply.body = server->expand(reply.body);
        return reply;
    });
}

QJsonArray DemoNotices::noticesOfPage(int page) const
{
    const QJsonArray pages = data_.value(QStringLiteral("pages")).toArray();
    if (page < 1 || page > pages.size())
        return {};
    return pages.at(page - 1).toArray();
}

Reply DemoNotices::page(const Request& request) const
{
    bool ok = false;
    const int page = request.params().value(QStringLiteral("page")).toString().toInt(&ok);
    return Reply::answer(QStringLiteral("1"), QString(), ok ? noticesOfPage(page) : QJsonArray());
}

}  // namespace standin
