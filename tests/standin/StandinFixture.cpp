#include "StandinFixture.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace standin_test {

QJsonObject post(const standin::ServiceStandin& server, const QString& code, const QJsonObject& params,
                 const QString& authid)
{
    const QJsonObject envelope{{"authid", authid}, {"datas", QJsonArray{params}}};
    const QByteArray body = "content=" + QUrl::toPercentEncoding(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
    QNetworkRequest request(QUrl(server.baseUrl() + QLatin1Char('/') + code));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));

    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return answer;
}

QStringList valuesOf(const QJsonArray& records, const char* key)
{
    QStringList values;
    for (const QJsonValue& record : records)
        values << record.toObject().value(QLatin1String(key)).toString();
    return values;
}

QJsonArray allPages(const std::function<QJsonArray(const QString& page)>& page)
{
    QJsonArray all;
    for (int number = 1; number < 50; ++number) {
        const QJsonArray one = page(QString::number(number));
        if (one.isEmpty())
            break;
        for (const QJsonValue& record : one)
            all.append(record);
    }
    return all;
}

}  // namespace standin_test
