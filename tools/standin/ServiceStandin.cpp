#include "standin/ServiceStandin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace standin {

QString Request::formValue(const QString& name) const
{
    for (const auto& field : form)
        if (field.first == name)
            return field.second;
    return {};
}

QJsonObject Request::params() const
{
    const QJsonValue datas = envelope.value(QStringLiteral("datas"));
    if (!datas.isArray() || datas.toArray().isEmpty())
        return {};
    return datas.toArray().first().toObject();
}

Reply Reply::json(const QJsonObject& answer)
{
    Reply reply;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

Reply Reply::answer(const QString& code, const QString& msg, const QJsonArray& datas)
{
    return json(QJsonObject{{QStringLiteral("code"), code},
                            {QStringLiteral("msg"), msg},
                            {QStringLiteral("datas"), datas}});
}

ServiceStandin::ServiceStandin(const QString& authid, const QString& fixturesDir, QObject* parent)
    : QAbstractHttpServer(parent)
    , authid_(authid)
    , fixturesDir_(fixturesDir)
{
    if (authid_.isEmpty())
        authid_ = qEnvironmentVariable("STANDIN_AUTHID");
    if (authid_.isEmpty())
        authid_ = QString::fromLatin1(kDefaultAuthid);
}

ServiceStandin::~ServiceStandin() = default;

quint16 ServiceStandin::start(quint16 port, const QHostAddress& address)
{
    port_ = listen(address, port);
    return port_;
}

QString ServiceStandin::rootUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString ServiceStandin::baseUrl() const
{
    return rootUrl() + QLatin1Char('/') + QLatin1String(kSegment) + QLatin1Char('/');
}

void ServiceStandin::setHandler(const QString& code, Handler handler)
{
    handlers_.insert(code, std::move(handler));
}

void ServiceStandin::removeHandler(const QString& code)
{
    handlers_.remove(code);
}

void ServiceStandin::clearHandlers()
{
    handlers_.clear();
}

QList<Request> ServiceStandin::requestsFor(const QString& code) const
{
    QList<Request> result;
    for (const Request& request : requests_)
        if (request.code == code)
            result << request;
    return result;
}

static QByteArray decodeFormPart(QByteArray part)
{
    part.replace('+', ' ');
    return QByteArray::fromPercentEncoding(part);
}

QList<QPair<QString, QString>> ServiceStandin::decodeForm(const QByteArray& body)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({QString::fromUtf8(decodeFormPart(name)), QString::fromUtf8(decodeFormPart(value))});
    }
    return fields;
}

Reply ServiceStandin::fixtureReply(const QString& code) const
{
    QFile file(QDir(fixturesDir_).filePath(code + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return Reply::answer(QStringLiteral("0"), QStringLiteral("未知的请求"));
    Reply reply;
    reply.body = expand(file.readAll());
    return reply;
}

QDateTime ServiceStandin::now() const
{
    return now_.isValid() ? now_ : QDateTime::currentDateTime();
}

QByteArray ServiceStandin::expand(QByteArray text) const
{
    text.replace("${ROOT}", rootUrl().toUtf8());
    if (!text.contains("${DAY"))
        return text;
    return expandDays(QString::fromUtf8(text), today()).toUtf8();
}

QString ServiceStandin::expandDays(const QString& source, const QDate& today)
{
    static const QRegularExpression day(QStringLiteral("\\$\\{DAY(?:([+-])(\\d{1,4}))?\\}"));
    QString result;
    qsizetype last = 0;
    for (auto it = day.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int days = match.captured(2).toInt() * (match.captured(1) == QStringLiteral("-") ? -1 : 1);
        result += source.mid(last, match.capturedStart() - last);
        result += today.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
        last = match.capturedEnd();
    }
    result += source.mid(last);
    return result;
}

QJsonArray ServiceStandin::expand(const QJsonArray& records) const
{
    return QJsonDocument::fromJson(expand(QJsonDocument(records).toJson(QJsonDocument::Compact))).array();
}

static QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    default: return QStringLiteral("OTHER");
    }
}

bool ServiceStandin::handleRequest(const QHttpServerRequest& raw, QTcpSocket* socket)
{
    Request request;
    request.method = methodName(raw.method());
    request.path = raw.url().path(QUrl::FullyEncoded);
    request.query = raw.url().query(QUrl::FullyEncoded);
    request.rawBody = raw.body();
    request.contentType = QString::fromLatin1(raw.value("content-type"));
    request.form = decodeForm(request.rawBody);

    Reply reply;
    if (override_) {
        classify(request);
        reply = override_(request);
    } else {
        reply = route(request, raw);
    }
    requests_.append(request);
    if (!request.code.isEmpty() && holding_.value(request.code) > 0) {
        --holding_[request.code];
        QPointer<QTcpSocket> target(socket);
        held_[request.code].append([this, target, reply] {
            if (target)
                send(target, reply);
        });
        return true;
    }
    send(socket, reply);
    return true;
}

void ServiceStandin::hold(const QString& code, int count)
{
    holding_[code] = count;
}

void ServiceStandin::release(const QString& code)
{
    holding_.remove(code);
    const QList<std::function<void()>> answers = held_.take(code);
    for (const auto& answer : answers)
        answer();
}

void ServiceStandin::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    Reply reply;
    reply.status = 404;
    reply.body = "not found";
    send(socket, reply);
}

bool ServiceStandin::classify(Request& request)
{
    const QString prefix = QLatin1Char('/') + QLatin1String(kSegment) + QLatin1Char('/');
    if (!request.path.startsWith(prefix))
        return false;
    QString rest = request.path.mid(prefix.size());
    request.direct = rest.startsWith(QLatin1Char('/'));
    if (request.direct)
        rest = rest.mid(1);
    request.code = QUrl::fromPercentEncoding(rest.toLatin1());
    if (request.code.endsWith(QLatin1Char('/')))  // "KRQM14/?..." of the older requests
        request.code.chop(1);
    const QString content = request.formValue(QStringLiteral("content"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8(), &error);
    request.envelopeValid = error.error == QJsonParseError::NoError && document.isObject();
    request.envelope = document.object();
    return true;
}

Reply ServiceStandin::route(Request& request, const QHttpServerRequest& raw)
{
    if (classify(request))
        return serviceReply(request);
    if (request.path == QStringLiteral("/lookup")) {
        return Reply::json(QJsonObject{
            {QStringLiteral("resultCount"), 1},
            {QStringLiteral("results"),
             QJsonArray{QJsonObject{{QStringLiteral("version"), QStringLiteral("1.2.0")},
                                    {QStringLiteral("trackId"), QUrlQuery(request.query).queryItemValue(QStringLiteral("id"))}}}}});
    }
    if (request.path.startsWith(QStringLiteral("/store/"))) {
        Reply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = QStringLiteral("<html><head><title>Qomar学车</title></head><body><h1>Qomar学车</h1>"
                                    "<p>最新版本 1.2.0</p></body></html>").toUtf8();
        return reply;
    }
    if (request.path.startsWith(QStringLiteral("/images/"))) {
        const QString name = QFileInfo(QUrl::fromPercentEncoding(request.path.mid(8).toLatin1())).fileName();
        if (const auto picture = pictures_.constFind(name); picture != pictures_.constEnd()) {
            Reply reply;
            reply.contentType = "image/png";
            reply.body = *picture;
            return reply;
        }
        // The fixtures' own pictures, then the ones the build draws (the demo school logos).
        QFile file(QDir(fixturesDir_).filePath(QStringLiteral("images/") + name));
        if (!file.exists())
            file.setFileName(QDir(QStringLiteral(STANDIN_IMAGES_DIR)).filePath(name));
        if (!name.isEmpty() && file.open(QIODevice::ReadOnly)) {
            Reply reply;
            reply.contentType = name.endsWith(QStringLiteral(".png")) ? "image/png" : "application/octet-stream";
            reply.body = file.readAll();
            return reply;
        }
    }
    Q_UNUSED(raw);
    Reply reply;
    reply.status = 404;
    reply.body = "not found";
    return reply;
}

Reply ServiceStandin::serviceReply(const Request& request)
{
    const auto handler = handlers_.constFind(request.code);
    // Requests without the envelope (GETs, uploads, the older bare-field requests) are left
    // to a handler a test installed, which checks what they carry.
    if (request.formValue(QStringLiteral("content")).isNull() && handler != handlers_.constEnd() && *handler)
        return (*handler)(request);
    if (!request.envelopeValid)
        return Reply::answer(QStringLiteral("0"), QStringLiteral("请求格式错误"));
    if (request.envelope.value(QStringLiteral("authid")).toString() != authid_)
        return Reply::answer(QStringLiteral("0"), QStringLiteral("authid 无效"));
    if (handler != handlers_.constEnd() && *handler)
        return (*handler)(request);
    return fixtureReply(request.code);
}

static QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Writes the body over and over while the client reads it, a little ahead of the client.
static void feedEndlessly(QTcpSocket* socket, const QByteArray& piece)
{
    if (piece.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    constexpr qint64 kAhead = 256 * 1024;
    auto top = [socket, piece] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kAhead)
            socket->write(piece);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, top);
    top();
}

void ServiceStandin::send(QTcpSocket* socket, const Reply& reply)
{
    QPointer<QTcpSocket> target(socket);
    auto write = [target, reply] {
        if (!target)
            return;
        if (reply.transport == Reply::Transport::Close) {
            target->abort();
            return;
        }
        if (reply.transport == Reply::Transport::Raw) {
            target->write(reply.body);
            target->disconnectFromHost();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        if (!reply.contentType.isEmpty())
            head += "Content-Type: " + reply.contentType + "\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        if (reply.transport != Reply::Transport::Endless)
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        target->write(head);
        if (reply.transport == Reply::Transport::Endless) {
            feedEndlessly(target, reply.body);
            return;
        }
        if (reply.transport == Reply::Transport::Truncated)
            target->write(reply.body.left(reply.body.size() / 2));
        else
            target->write(reply.body);
        target->disconnectFromHost();
    };
    write();
}

}  // namespace standin
