#pragma once
#include "platform/system/Scheduler.h"
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace ui {

// Why a request did not give an accepted answer.
struct HttpFailure {
    enum class Kind {
        Connection,   // no connection, refused, reset or closed before the answer was complete
        TimedOut,     // no complete answer within the client's time-out
        Status,       // an HTTP status outside 200 to 299
        ContentType,  // a media type the client does not accept
        Body,         // a body that is not a JSON object or array
        TooLarge,     // a body longer than the client's limit (reading stopped there)
    };
    Kind kind = Kind::Connection;
    int statusCode = 0;   // the HTTP status when one arrived, else 0
    QString contentType;  // the answer's Content-Type header as sent
    QString description;  // for diagnostics in tests; never shown to the user
};

// An HTTP client for JSON answers: form-encoded POST of a field dictionary.
//
// An answer is accepted only when the status is 200 to 299, the media type of its
// Content-Type (compared without parameters such as "; charset=utf-8", ignoring case) is one
// of the acceptable content types, and the body parses as JSON (an object or an array).
// Anything else is a transport failure.
//
// Every answer is read up to a size limit (maximumBodySize); a longer one, announced or not,
// is a transport failure and reading stops there. JSON requests never follow a redirect (a
// 3xx answer is a Status failure) and go out once: a connection that breaks before the answer
// is a Connection failure, never a second sending. Data GETs follow a few redirects, to http
// and https addresses only.
//
// A long answer body is parsed on a reader thread of its own, so a large answer does not hold
// up the screens; its completion still runs on the main thread. The completions of JSON
// requests run in the order their answers came in: one that comes after a long answer waits
// until that answer has been read and handed over.
//
// Use it from the main thread; both completions run on the main thread.
// Clients are cheap: make one per request. All clients share one network access manager, so
// connections are pooled and kept alive across clients. A client stays alive while it has
// requests in flight, so callers may drop their reference right after sending. Exactly one of
// the two completions runs for each request.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using Success = std::function<void(const QJsonValue& answer)>;
    using Failure = std::function<void(const HttpFailure& failure)>;
    using DataSuccess = std::function<void(const QByteArray& body, const QString& contentType)>;

    // One file of a multipart form.
    struct FilePart {
        QString name;         // the form field's name
        QString fileName;     // the file name the receiver sees
        QString contentType;  // e.g. "image/png"
        QByteArray data;
    };

    static std::shared_ptr<HttpClient> create();
    ~HttpClient();

    // Media types accepted for answers; replaces the defaults "application/json",
    // "text/json" and "text/javascript".
    void setAcceptableContentTypes(const QStringList& types);
    QStringList acceptableContentTypes() const { return acceptable_; }

    // Seconds a request may take from sending until its answer is complete. Measured on the
    // application's scheduler clock, so tests on a manual clock decide when it runs out.
    void setTimeoutInterval(double seconds) { timeoutSeconds_ = seconds; }
    double timeoutInterval() const { return timeoutSeconds_; }
    static constexpr double kDefaultTimeoutInterval = 60.0;

    // Bytes an answer body may have; a longer one is a TooLarge failure. New clients start
    // with the process-wide default, which the application sets from its build settings.
    void setMaximumBodySize(qint64 bytes) { maximumBodySize_ = bytes; }
    qint64 maximumBodySize() const { return maximumBodySize_; }
    static void setDefaultMaximumBodySize(qint64 bytes);
    static qint64 defaultMaximumBodySize();
    static constexpr qint64 kDefaultMaximumBodySize = 4 * 1024 * 1024;
    // Redirects a data GET follows before it fails.
    static constexpr int kMaximumRedirects = 3;

    // POST of `fields` as "application/x-www-form-urlencoded; charset=utf-8" to `url`, which
    // is used as given (two slashes in its path stay two slashes).
    void POST(const QString& url, const QJsonObject& fields, Success success, Failure failure);

    // GET of `url` with `query` added to its query (encoded as the form body below, joined to
    // a query the address already has with "&"), for a JSON answer accepted as for POST.
    void GET(const QString& url, const QJsonObject& query, Success success, Failure failure);

    // POST of `fields` (values as in the form body) and `files` as "multipart/form-data" to
    // `url`, for a JSON answer accepted as for POST. Names and file names are sent quoted,
    // with '"', CR and LF percent-encoded so they cannot leave their header.
    void POSTMultipart(const QString& url, const QJsonObject& fields, const QList<FilePart>& files,
                       Success success, Failure failure);

    // GET of `url` for raw bytes (pictures, web pages): any answer with a status of 200 to 299
    // is handed over with its Content-Type header; the acceptable content types do not apply.
    // At most kMaximumRedirects redirects are followed, each to an http or https address and
    // never from https to http. Failures as for POST (Connection, TimedOut, Status, TooLarge).
    void GET(const QString& url, DataSuccess success, Failure failure);

    // The form body: name=value pairs joined by "&", both sides UTF-8 and percent-encoded
    // (everything but letters, digits and "-._~"; a blank becomes %20). Texts are sent as
    // they are, numbers in their shortest decimal form, true/false as "1"/"0", null as an
    // empty text, arrays and objects as their compact JSON text.
    static QByteArray formEncode(const QJsonObject& fields);

    // Whether a Content-Type header value names one of `acceptable` (media type only).
    static bool contentTypeAccepted(const QByteArray& headerValue, const QStringList& acceptable);

    // The network access manager every client sends through; it lives as long as the
    // application object.
    static QNetworkAccessManager* sharedManager();

private:
    HttpClient();
    // Bounds the reply's body, arms its time-out and runs `done` once it has finished.
    void watch(QNetworkReply* reply, std::function<void(QNetworkReply*, bool timedOut, bool tooLarge)> done);
    // Runs the completions of a JSON request when its reply has finished.
    void track(QNetworkReply* reply, Success success, Failure failure);
    // A JSON request's headers, redirects refused.
    QNetworkRequest jsonRequest(const QString& url) const;
    // POST of a body that is handed to the network once: a resending fails instead.
    QNetworkReply* postOnce(QNetworkRequest request, const QByteArray& body);
    Scheduler::Id armTimeout(QNetworkReply* reply, const std::shared_ptr<bool>& timedOut) const;
    static HttpFailure describe(QNetworkReply* reply);
    // Fills the failure in and returns true when the reply carries no usable answer.
    static bool transportFailed(QNetworkReply* reply, bool timedOut, bool tooLarge, HttpFailure& result);
    void finished(QNetworkReply* reply, bool timedOut, bool tooLarge, const Success& success,
                  const Failure& failure);

    QStringList acceptable_;
    double timeoutSeconds_ = kDefaultTimeoutInterval;
    qint64 maximumBodySize_;
};

}  // namespace ui
