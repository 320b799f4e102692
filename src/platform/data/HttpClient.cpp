#include "platform/data/HttpClient.h"

#include "platform/data/HttpClientPrivate.h"
#include "platform/data/Json.h"
#include "platform/system/Scheduler.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QUrl>
#include <cmath>
#include <cstring>
#include <deque>
#include <new>

namespace ui {

namespace {
qint64& defaultLimit()
{
    static qint64 bytes = HttpClient::kDefaultMaximumBodySize;
    return bytes;
}

// A request body that goes on the wire once. When a connection breaks before the answer
// (closed, reset, a status line that is not HTTP), the network layer rewinds the body and
// sends the request again, several times; this body refuses to rewind once any of it has
// been handed out, which turns the resending into an error of the reply.
class OnceBody : public QIODevice {
public:
    OnceBody(QByteArray data, QObject* parent) : QIODevice(parent), data_(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return data_.size(); }
    bool seek(qint64 position) override
    {
        if (handedOut_ && position < pos())
            return false;
        return QIODevice::seek(position);
    }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char* out, qint64 maximum) override
    {
        const qint64 count = std::min<qint64>(maximum, data_.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(out, data_.constData() + pos(), size_t(count));
        handedOut_ = true;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    bool handedOut_ = false;
};

// An answer body up to this size is read on the spot (a few milliseconds at most); a longer
// one is read on the answer reader's thread, so the screens keep drawing meanwhile.
constexpr qsizetype kInlineReadBytes = 64 * 1024;

// What reading an answer body gave: the answer, or why there is none.
struct ReadAnswer {
    std::optional<QJsonValue> answer;
    QString error;
    bool outOfMemory = false;
};

ReadAnswer readAnswer(const QByteArray& body)
{
    ReadAnswer result;
    try {
        result.answer = Json::parse(body, &result.error);
    } catch (const std::bad_alloc&) {
        result.answer.reset();
        result.outOfMemory = true;
    }
    return result;
}

// The completions of JSON requests in the order their answers came in. An answer read on the
// reader's thread keeps its place in line: the completions of answers that came after it wait
// until it has been handed over, so no answer overtakes an earlier one. Main thread only,
// apart from the reading itself, which sees nothing but the body's bytes.
class AnswerLine {
public:
    static AnswerLine& shared()
    {
        static AnswerLine line;
        return line;
    }

    // Runs the completion now, or after the answers still being read ahead of it.
    void deliver(std::function<void()> completion)
    {
        if (line_.empty()) {
            run(completion);
            return;
        }
        line_.push_back(std::make_shared<Place>(Place{std::move(completion)}));
    }

    // Reads the body on the reader's thread; `complete` gets what it gave, on the main thread,
    // in its place in line.
    void read(QByteArray body, std::function<void(const ReadAnswer&)> complete)
    {
        QThreadPool* reader = readerThread();
        if (!reader) {
            deliver([complete = std::move(complete), read = readAnswer(body)] { complete(read); });
            return;
        }
        auto place = std::make_shared<Place>();
        line_.push_back(place);
        // Only the bytes and the parsed value cross threads; both are shared atomically. What
        // is posted to the reader's pool object goes with it when the application ends.
        reader->start([reader, place, body = std::move(body), complete = std::move(complete)]() mutable {
            ReadAnswer read = readAnswer(body);
            body = QByteArray();
            QMetaObject::invokeMethod(
                reader,
                [place, read = std::move(read), complete = std::move(complete)]() mutable {
                    place->completion = [read = std::move(read), complete = std::move(complete)]() mutable {
                        complete(read);
                        // What the completion kept of the answer stays; the rest, most of a
                        // long answer, is freed on the reader's thread.
                        if (QThreadPool* pool = shared().readerThread())
                            pool->start([answer = std::move(read.answer)]() mutable { answer.reset(); });
                    };
                    shared().runReady();
                },
                Qt::QueuedConnection);
        });
    }

    // Answers that have come in and whose completions have not run yet.
    qsizetype waiting() const { return qsizetype(line_.size()); }

private:
    struct Place {
        std::function<void()> completion;  // empty while the answer is being read
    };

    AnswerLine() = default;

    static void run(const std::function<void()>& completion)
    {
        try {
            completion();
        } catch (const std::exception& error) {
            // Nothing may leave an event handler.
            qWarning("HttpClient: a completion threw: %s", error.what());
        }
    }

    void runReady()
    {
        // A completion taken out of line before it runs: one that lets events run (and so
        // another answer in) finds the line as it should be.
        while (!line_.empty() && line_.front()->completion) {
            const std::function<void()> completion = std::move(line_.front()->completion);
            line_.pop_front();
            run(completion);
        }
    }

    // One thread: a large answer is rare, and two read at once would only hold twice the memory.
    QThreadPool* readerThread()
    {
        if (!QCoreApplication::instance() || QCoreApplication::closingDown())
            return nullptr;
        if (!reader_) {
            reader_ = new QThreadPool(QCoreApplication::instance());
            reader_->setMaxThreadCount(1);
            // When the application ends: the answer in hand is read to its end, and nothing
            // waiting is delivered any more.
            qAddPostRoutine([] {
                AnswerLine& line = shared();
                if (QThreadPool* reader = line.reader_) {
                    reader->clear();
                    reader->waitForDone();
                }
                line.line_.clear();
            });
        }
        return reader_;
    }

    std::deque<std::shared_ptr<Place>> line_;
    QPointer<QThreadPool> reader_;
};

}  // namespace

qsizetype HttpClientPrivate::answersWaiting()
{
    return AnswerLine::shared().waiting();
}

void HttpClient::setDefaultMaximumBodySize(qint64 bytes)
{
    defaultLimit() = bytes;
}

qint64 HttpClient::defaultMaximumBodySize()
{
    return defaultLimit();
}

QNetworkAccessManager* HttpClient::sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Its network thread is stopped while the application object is still whole. As a
        // plain child it would go only after the application had let go of itself, and an
        // answer that thread was still delivering (a body that never ends) could then reach
        // no application at all.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return manager;
}

std::shared_ptr<HttpClient> HttpClient::create()
{
    return std::shared_ptr<HttpClient>(new HttpClient());
}

HttpClient::HttpClient()
    : acceptable_{QStringLiteral("application/json"), QStringLiteral("text/json"),
                  QStringLiteral("text/javascript")}
    , maximumBodySize_(defaultLimit())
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

QNetworkRequest HttpClient::jsonRequest(const QString& url) const
{
    // QUrl(QString) keeps the path as written; resolving against a base would fold "//".
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", acceptable_.join(QStringLiteral(", ")).toLatin1());
    // A 3xx is an answer like any other outside 200 to 299: a POST must not turn into a GET
    // of another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QNetworkReply* HttpClient::postOnce(QNetworkRequest request, const QByteArray& body)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* device = new OnceBody(body, nullptr);
    QNetworkReply* reply = sharedManager()->post(request, device);
    device->setParent(reply);
    return reply;
}

void HttpClient::POST(const QString& url, const QJsonObject& fields, Success success, Failure failure)
{
    QNetworkRequest request = jsonRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    track(postOnce(request, formEncode(fields)), std::move(success), std::move(failure));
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
    track(sharedManager()->get(jsonRequest(address)), std::move(success), std::move(failure));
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
    // Written out here rather than streamed, so the body goes on the wire once like a form's.
    QByteArray boundary = "boundary_.oOo._";
    for (int i = 0; i < 3; ++i)
        boundary += QByteArray::number(QRandomGenerator::global()->generate(), 36);
    QByteArray body;
    auto part = [&](const QByteArray& disposition, const QByteArray& type, const QByteArray& data) {
        body += "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n";
        if (!type.isNull())
            body += "Content-Type: " + type + "\r\n";
        body += "\r\n";
        body += data;
        body += "\r\n";
    };
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        part("form-data; name=" + quotedParameter(it.key()), QByteArray(), formValue(it.value()));
    for (const FilePart& file : files) {
        part("form-data; name=" + quotedParameter(file.name) + "; filename=" + quotedParameter(file.fileName),
             file.contentType.toLatin1(), file.data);
    }
    body += "--" + boundary + "--\r\n";
    QNetworkRequest request = jsonRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=\"" + boundary + '"');
    track(postOnce(request, body), std::move(success), std::move(failure));
}

void HttpClient::watch(QNetworkReply* reply, std::function<void(QNetworkReply*, bool, bool)> done)
{
    auto timedOut = std::make_shared<bool>(false);
    auto tooLarge = std::make_shared<bool>(false);
    const Scheduler::Id timer = armTimeout(reply, timedOut);
    const qint64 limit = maximumBodySize_;
    auto overLimit = [reply, limit] {
        if (limit <= 0)
            return false;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        return (announced.isValid() && announced.toLongLong() > limit) || reply->bytesAvailable() > limit;
    };
    if (limit > 0) {
        // The network layer stops reading once limit + 1 bytes wait unread, so a body that never
        // ends holds no more than that before it is dropped.
        reply->setReadBufferSize(limit + 1);
        auto check = [reply, tooLarge, overLimit] {
            if (!*tooLarge && reply->isRunning() && overLimit()) {
                *tooLarge = true;
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
    }

    // The connection keeps this client alive until the reply has been handled and released.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [self = shared_from_this(), reply, timer, timedOut, tooLarge, overLimit,
                      done = std::move(done)] {
                         if (timer)
                             Scheduler::instance().cancel(timer);
                         reply->deleteLater();
                         if (overLimit())
                             *tooLarge = true;
                         try {
                             done(reply, *timedOut, *tooLarge);
                         } catch (const std::exception& error) {
                             // Nothing may leave an event handler; the completion already ran.
                             qWarning("HttpClient: a completion threw: %s", error.what());
                         }
                     });
}

void HttpClient::track(QNetworkReply* reply, Success success, Failure failure)
{
    watch(reply, [self = shared_from_this(), success = std::move(success), failure = std::move(failure)](
                     QNetworkReply* finishedReply, bool timedOut, bool tooLarge) {
        self->finished(finishedReply, timedOut, tooLarge, success, failure);
    });
}

void HttpClient::GET(const QString& url, DataSuccess success, Failure failure)
{
    QNetworkRequest request{QUrl(url)};
    // A few redirects, never from https down to http; the network layer follows http and https
    // addresses only (any other scheme ends the reply with an error).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    QNetworkReply* reply = sharedManager()->get(request);

    watch(reply, [success = std::move(success), failure = std::move(failure)](QNetworkReply* finishedReply,
                                                                                bool timedOut, bool tooLarge) {
        HttpFailure result = describe(finishedReply);
        if (!transportFailed(finishedReply, timedOut, tooLarge, result)) {
            QByteArray body;
            try {
                body = finishedReply->readAll();
            } catch (const std::bad_alloc&) {
                result.kind = HttpFailure::Kind::TooLarge;
                result.description = QStringLiteral("out of memory while reading the body");
                if (failure)
                    failure(result);
                return;
            }
            if (success)
                success(body, result.contentType);
            return;
        }
        if (failure)
            failure(result);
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

bool HttpClient::transportFailed(QNetworkReply* reply, bool timedOut, bool tooLarge, HttpFailure& result)
{
    // Time-out, a body over the limit, a status outside 200 to 299, or no answer at all.
    if (timedOut) {
        result.kind = HttpFailure::Kind::TimedOut;
        result.description = QStringLiteral("timed out");
    } else if (tooLarge) {
        result.kind = HttpFailure::Kind::TooLarge;
        result.description = QStringLiteral("body longer than the limit");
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

void HttpClient::finished(QNetworkReply* reply, bool timedOut, bool tooLarge, const Success& success,
                          const Failure& failure)
{
    HttpFailure result = describe(reply);
    // Every completion takes its place in line, a failure's too: none overtakes an answer that
    // came before it and is still being read.
    auto fail = [&](HttpFailure::Kind kind, const QString& description) {
        result.kind = kind;
        result.description = description;
        AnswerLine::shared().deliver([self = shared_from_this(), result, failure] {
            if (failure)
                failure(result);
        });
    };

    if (transportFailed(reply, timedOut, tooLarge, result))
        return fail(result.kind, result.description);
    if (!contentTypeAccepted(reply->rawHeader("Content-Type"), acceptable_))
        return fail(HttpFailure::Kind::ContentType,
                    QStringLiteral("content type \"%1\" not accepted").arg(result.contentType));

    QByteArray body;
    try {
        body = reply->readAll();
    } catch (const std::bad_alloc&) {
        return fail(HttpFailure::Kind::TooLarge, QStringLiteral("out of memory while reading the answer"));
    }
    auto complete = [self = shared_from_this(), result, success, failure](const ReadAnswer& read) mutable {
        if (read.answer) {
            if (success)
                success(*read.answer);
            return;
        }
        result.kind = read.outOfMemory ? HttpFailure::Kind::TooLarge : HttpFailure::Kind::Body;
        result.description = read.outOfMemory ? QStringLiteral("out of memory while reading the answer") : read.error;
        if (failure)
            failure(result);
    };
    if (body.size() <= kInlineReadBytes) {
        AnswerLine::shared().deliver([complete, read = readAnswer(body)]() mutable { complete(read); });
        return;
    }
    AnswerLine::shared().read(std::move(body), std::move(complete));
}

}  // namespace ui
