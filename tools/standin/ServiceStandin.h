#pragma once
#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace standin {

// One request as the stand-in received it.
struct Request {
    QString method;        // "POST", "GET", ...
    QString path;          // the path exactly as it came on the wire, e.g. "/9RkkkkWpTn6//KRQM1025"
    QString query;         // the raw query text, without "?"
    bool direct = false;   // true when two slashes stand before the request code
    QString code;          // the request code ("KRQM1025"); empty for other paths
    QByteArray rawBody;    // the form as sent
    QList<QPair<QString, QString>> form;  // the decoded form fields, in order
    bool envelopeValid = false;           // "content" held a JSON object
    QJsonObject envelope;                 // the decoded envelope
    QString contentType;                  // the request's Content-Type header

    // The first form field with this name, or a null text.
    QString formValue(const QString& name) const;
    // The envelope's parameter object ("datas"[0]), or an empty object.
    QJsonObject params() const;
};

// What the stand-in answers.
struct Reply {
    enum class Transport {
        Complete,   // the whole answer
        Truncated,  // the headers promise the whole body, half of it is sent, then the connection closes
        Close,      // the connection is reset without any answer
        Endless,    // the headers (no length), then the body over and over until the client leaves
        Raw,        // the body alone, as it stands (no status line, no headers), then the connection closes
    };
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    Transport transport = Transport::Complete;
    QByteArray location = {};  // a Location header when not empty

    // A JSON answer served as "text/plain; charset=utf-8".
    static Reply json(const QJsonObject& answer);
    // {"code": code, "msg": msg, "datas": datas}
    static Reply answer(const QString& code, const QString& msg, const QJsonArray& datas = {});
};

// The driving-school service played on loopback. Requests to
//   <root>/9RkkkkWpTn6//CODE  (direct road) and  <root>/9RkkkkWpTn6/CODE  (tool road)
// are decoded (form field "content" holding the envelope), checked for the tenant credential
// and answered by the handler installed for CODE, else by the fixture file CODE.json, else
// with a refusal. A wrong credential is refused before any handler runs. A request without
// the "content" field goes to the handler for its code when there is one (the handler checks
// it), else it is refused. Other routes:
// /lookup (store version lookup), /store/... (store page), /images/NAME (fixture pictures).
// Every request is recorded. The credential is never logged.
class ServiceStandin : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<Reply(const Request&)>;

    static constexpr const char* kSegment = "9RkkkkWpTn6";
    // The build setting APP_SERVICE_AUTHID, the credential the application sends.
    static constexpr const char* kDefaultAuthid = STANDIN_DEFAULT_AUTHID;

    // `authid` is the credential requests must carry; an empty text takes the environment
    // variable STANDIN_AUTHID or, without it, the default.
    explicit ServiceStandin(const QString& authid = {},
                            const QString& fixturesDir = QStringLiteral(STANDIN_FIXTURES_DIR),
                            QObject* parent = nullptr);
    ~ServiceStandin() override;

    // Listens on loopback; port 0 takes any free port. Returns the port, 0 on failure.
    quint16 start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const { return port_; }
    // "http://127.0.0.1:PORT"
    QString rootUrl() const;
    // "http://127.0.0.1:PORT/9RkkkkWpTn6/", the application's base URL for this stand-in.
    QString baseUrl() const;

    void setHandler(const QString& code, Handler handler);
    // The handler installed for this code, or an empty one (the fixture file answers).
    Handler handler(const QString& code) const { return handlers_.value(code); }
    // Answers every request, whatever its path, before any other route (recorded as usual);
    // an empty handler ends it.
    void setOverride(Handler handler) { override_ = std::move(handler); }
    void removeHandler(const QString& code);
    void clearHandlers();

    // Keeps the answers to the next `count` requests with this code (each decided, and the
    // request recorded, when it arrives) until release() sends them: such an answer arrives
    // when a test says so.
    void hold(const QString& code, int count = 1);
    // Sends the answers kept for this code, oldest first, and keeps no more.
    void release(const QString& code);
    // How many answers are kept for this code.
    qsizetype heldCount(const QString& code) const { return held_.value(code).size(); }

    // Serves these bytes at /images/NAME, before the fixture and demo pictures of that name.
    void setPicture(const QString& name, const QByteArray& bytes) { pictures_.insert(name, bytes); }

    QList<Request> requests() const { return requests_; }
    // The requests that carried this code, oldest first.
    QList<Request> requestsFor(const QString& code) const;
    void clearRequests() { requests_.clear(); }

    // x-www-form-urlencoded decoding: "+" is a blank, %XX is a byte, names and values UTF-8.
    static QList<QPair<QString, QString>> decodeForm(const QByteArray& body);

    // The answer from the fixture file CODE.json, with its placeholders filled (expand).
    Reply fixtureReply(const QString& code) const;

    // The stand-in's clock, for answers that name dates and hours: the system's local time
    // unless set. A set clock stands still at its moment.
    QDateTime now() const;
    void setNow(const QDateTime& moment) { now_ = moment; }
    // The date of now().
    QDate today() const { return now().date(); }
    // Fills the placeholders of an answer text: "${ROOT}" is rootUrl(); "${DAY+n}" and
    // "${DAY-n}" are today() plus or minus n days as "yyyy-MM-dd" ("${DAY}" today itself).
    QByteArray expand(QByteArray text) const;
    // Fills in the "${DAY...}" placeholders alone, counting from `today`.
    static QString expandDays(const QString& text, const QDate& today);
    // The same for every text of a record list.
    QJsonArray expand(const QJsonArray& records) const;

    // The one object of type T of this stand-in, made by `make` on first use: the demo
    // answers that must agree with each other (the bookings, the learners' exams) share their
    // state through it, whichever of them is installed first.
    template <class T>
    std::shared_ptr<T> shared(const std::function<std::shared_ptr<T>()>& make)
    {
        std::shared_ptr<void>& slot = shared_[std::type_index(typeid(T))];
        if (!slot)
            slot = make();
        return std::static_pointer_cast<T>(slot);
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Reply route(Request& request, const QHttpServerRequest& raw);
    // Fills in the road, code and envelope of a service request; false for other paths.
    static bool classify(Request& request);
    Reply serviceReply(const Request& request);
    void send(QTcpSocket* socket, const Reply& reply);

    QString authid_;
    QString fixturesDir_;
    quint16 port_ = 0;
    QDateTime now_;
    QHash<QString, Handler> handlers_;
    Handler override_;
    QHash<QString, QByteArray> pictures_;
    QList<Request> requests_;
    QHash<QString, int> holding_;
    QHash<QString, QList<std::function<void()>>> held_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
};

}  // namespace standin
