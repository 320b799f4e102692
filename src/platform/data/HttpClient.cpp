#include "platform/data/HttpClient.h"

#include "platform/data/Json.h"
#include "platform/system/Scheduler.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <cmath>

namespace ui {

QNetworkAccessManager* HttpClient::sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

std::shared_ptr<HttpClient> HttpClient::create()
{
    return std::shared_ptr<HttpClient>(new HttpClient());
}

HttpClient::HttpClient()
    : acceptable_{QStringLiteral("application/json"), QStringLiteral("text/json"),
                  QStringLiteral("text/javascript")}
{
}

HttpClient::~HttpClient() = default;

void HttpClient::setAcceptableContentTypes(const QStringList& types)
{
    acceptable_.clear();
    for (const QString& type : types)
        acceptable_ << type.trimmed().toLower();
}

static QByteArray formValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().toUtf8();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::fabs(number) < 9.007199254740992e15)
            return QByteArray::number(qint64(number));
        return QByteArray::number(number, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? "1" : "0";
    case QJsonValue::Array:
        return Json::compact(value.toArray());
    case QJsonValue::Object:
        return Json::compact(value.toObject());
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QByteArray HttpClient::formEncode(const QJsonObject& fields)
{
    QByteArray body;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!body.isEmpty())
            body += '&';
        // toPercentEncoding leaves only the unreserved characters (letters, digits, "-._~").
        body += it.key().toUtf8().toPercentEncoding();
        body += '=';
        body += formValue(it.value()).toPercentEncoding();
    }
    return body;
}

bool HttpClient::contentTypeAccepted(const QByteArray& headerValue, const QStringList& acceptable)
{
    const qsizetype semicolon = headerValue.indexOf(';');
    const QString mediaType =
        QString::fromLatin1(semicolon < 0 ? headerValue : headerValue.left(semicolon)).trimmed().toLower();
    if (mediaType.isEmpty())
        return false;
    return acceptable.contains(mediaType);
}

void HttpClient::POST(const QString& url, const QJsonObject& fields, Success success, Failure failure)
{
    // QUrl(QString) keeps the path as written; resolving against a base would fold "//".
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setRawHeader("Accept", acceptable_.join(QStringLiteral(", ")).toLatin1());
    track(sharedManager()->post(request, formEncode(fields)), std::move(success), std::move(failure));
}

void HttpClient::GET(const QString& url, const QJsonObject& query, Success success, Failure failure)
{
    QString address = url;
    const QByteArray encoded = formEncode(query);
    if (!encoded.isEmpty()) {
        const qsizetype mark = address.indexOf(QLatin1Char('?'));
        if (mark < 0)
            address += QLatin1Char('?');
        else if (mark != address.size() - 1 && !address.endsWith(QLatin1Char('&')))
            address += QLatin1Char('&');
        address += QString::fromLatin1(encoded);
    }
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("Accept", acceptable_.join(QStringLiteral(", ")).toLatin1());
    track(sharedManager()->get(request), std::move(success), std::move(failure));
}

namespace {
// A name or file name inside a quoted header parameter.
QByteArray quotedParameter(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}
}  // namespace

void HttpClient::POSTMultipart(const QString& url, const QJsonObject& fields, const QList<FilePart>& files,
                               Success success, Failure failure)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quotedParameter(it.key()));
        part.setBody(formValue(it.value()));
        form->append(part);
    }
    for (const FilePart& file : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quotedParameter(file.name)
                                                     + "; filename=" + quotedParameter(file.fileName));
        part.setRawHeader("Content-Type", file.contentType.toLatin1());
        part.setBody(file.data);
        form->append(part);
    }
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", acceptable_.join(QStringLiteral(", ")).toLatin1());
    QNetworkReply* reply = sharedManager()->post(request, form);
    form->setParent(reply);
    track(reply, std::move(success), std::move(failure));
}

void HttpClient::track(QNetworkReply* reply, Success success, Failure failure)
{
    auto timedOut = std::make_shared<bool>(false);
    const Scheduler::Id timer = armTimeout(reply, timedOut);

    // The connection keeps this client alive until the reply has been handled and released.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [self = shared_from_this(), reply, timer, timedOut, success = std::move(success),
                      failure = std::move(failure)] {
                         if (timer)
                             Scheduler::instance().cancel(timer);
                         reply->deleteLater();
                         self->finished(reply, *timedOut, success, failure);
                     });
}

void HttpClient::GET(const QString& url, DataSuccess success, Failure failure)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = sharedManager()->get(request);

    auto timedOut = std::make_shared<bool>(false);
    const Scheduler::Id timer = armTimeout(reply, timedOut);

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [self = shared_from_this(), reply, timer, timedOut, success = std::move(success),
                      failure = std::move(failure)] {
                         if (timer)
                             Scheduler::instance().cancel(timer);
                         reply->deleteLater();
                         HttpFailure result = describe(reply);
                         if (transportFailed(reply, *timedOut, result)) {
                             if (failure)
                                 failure(result);
                             return;
                         }
                         if (success)
                             success(reply->readAll(), result.contentType);
                     });
}

Scheduler::Id HttpClient::armTimeout(QNetworkReply* reply, const std::shared_ptr<bool>& timedOut) const
{
    // The time-out runs on the scheduler's clock, so tests can let it pass at once.
    if (timeoutSeconds_ <= 0)
        return 0;
    QPointer<QNetworkReply> guarded(reply);
    return Scheduler::instance().schedule(
        int(std::ceil(timeoutSeconds_ * 1000.0)),
        [guarded, timedOut] {
            if (guarded && guarded->isRunning()) {
                *timedOut = true;
                guarded->abort();
            }
        },
        false, reply);
}

HttpFailure HttpClient::describe(QNetworkReply* reply)
{
    HttpFailure result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.statusCode = status.isValid() ? status.toInt() : 0;
    result.contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    return result;
}

bool HttpClient::transportFailed(QNetworkReply* reply, bool timedOut, HttpFailure& result)
{
    // Time-out, a status outside 200 to 299, or no answer at all.
    if (timedOut) {
        result.kind = HttpFailure::Kind::TimedOut;
        result.description = QStringLiteral("timed out");
    } else if (result.statusCode != 0 && (result.statusCode < 200 || result.statusCode > 299)) {
        result.kind = HttpFailure::Kind::Status;
        result.description = QStringLiteral("HTTP status %1").arg(result.statusCode);
    } else if (reply->error() != QNetworkReply::NoError || result.statusCode == 0) {
        result.kind = HttpFailure::Kind::Connection;
        result.description = reply->errorString();
    } else {
        return false;
    }
    return true;
}

void HttpClient::finished(QNetworkReply* reply, bool timedOut, const Success& success,
                          const Failure& failure)
{
    HttpFailure result = describe(reply);
    const QByteArray contentType = reply->rawHeader("Content-Type");

    auto fail = [&](HttpFailure::Kind kind, const QString& description) {
        result.kind = kind;
        result.description = description;
        if (failure)
            failure(result);
    };

    if (transportFailed(reply, timedOut, result)) {
        if (failure)
            failure(result);
        return;
    }
    if (!contentTypeAccepted(contentType, acceptable_))
        return fail(HttpFailure::Kind::ContentType,
                    QStringLiteral("content type \"%1\" not accepted").arg(result.contentType));

    QString parseError;
    const std::optional<QJsonValue> answer = Json::parse(reply->readAll(), &parseError);
    if (!answer)
        return fail(HttpFailure::Kind::Body, parseError);
    if (success)
        success(*answer);
}

}  // namespace ui
