#include "standin/HostileAnswers.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace standin {

namespace {
Reply make(QByteArray body, Reply::Transport transport = Reply::Transport::Complete)
{
    Reply reply;
    reply.body = std::move(body);
    reply.transport = transport;
    return reply;
}
// Every value under `value` passed through `change` (objects and arrays are walked, the
// leaves changed).
QJsonValue mapLeaves(const QJsonValue& value, const std::function<QJsonValue(const QJsonValue&)>& change)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = mapLeaves(it.value(), change);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = mapLeaves(array.at(i), change);
        return array;
    }
    return change(value);
}

// The sound answer with its records ("datas") replaced by what `records` makes of them; an
// answer that is no JSON object is sent as it is.
Reply withRecords(const Reply& sound, const std::function<QJsonValue(const QJsonValue&)>& records)
{
    const QJsonDocument document = QJsonDocument::fromJson(sound.body);
    if (!document.isObject())
        return sound;
    QJsonObject answer = document.object();
    answer[QStringLiteral("datas")] = records(answer.value(QStringLiteral("datas")));
    Reply reply = sound;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

// Every text of the records passed through `change`.
Reply withTexts(const Reply& sound, const std::function<QJsonValue(const QString&)>& change)
{
    return withRecords(sound, [&](const QJsonValue& records) {
        return mapLeaves(records, [&](const QJsonValue& leaf) { return leaf.isString() ? change(leaf.toString()) : leaf; });
    });
}

qsizetype countTexts(const QJsonValue& value)
{
    qsizetype count = 0;
    mapLeaves(value, [&](const QJsonValue& leaf) {
        count += leaf.isString() ? 1 : 0;
        return leaf;
    });
    return count;
}

// The records as a list: an array as it is, one record alone as a list of one.
QJsonArray recordList(const QJsonValue& records)
{
    if (records.isArray())
        return records.toArray();
    return records.isObject() ? QJsonArray{records} : QJsonArray();
}

// Markup, a script, event attributes, outside resources, nested tables and control characters.
QString hostileText()
{
    QString text = QStringLiteral("<script>alert(1)</script><b onclick=\"x()\">粗</b><img src=\"file:///etc/passwd\">"
                                  "<a href=\"tel:10086\">电话</a><iframe src=\"http://127.0.0.1:1/\"></iframe>");
    for (int level = 0; level < 6; ++level)
        text += QStringLiteral("<table><tr><td>");
    text += QStringLiteral("格");
    for (int level = 0; level < 6; ++level)
        text += QStringLiteral("</td></tr></table>");
    for (const char16_t control : {u'\0', u'\a', u'\x1b', u'\r', u'\n', u'\t', u'\x7f'})
        text += QChar(control);
    text += QStringLiteral("[31m\u202e倒\u202c\ufeff%s%n{0}${ROOT}");
    return text;
}

QByteArray bigPicture()
{
    QImage picture(4000, 4000, QImage::Format_RGB32);
    picture.fill(QColor(200, 60, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

bool isPictureAddress(const QString& text)
{
    return text.contains(QStringLiteral("/images/")) || text.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ||
           text.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
}
}  // namespace

QList<HostileAnswers::Case> HostileAnswers::recordTable()
{
    const auto spoiled = [](const char* name, std::function<Reply(const Reply&, ServiceStandin&)> spoil) {
        return Case{QString::fromLatin1(name), Reply(), std::move(spoil)};
    };
    return {
        {QStringLiteral("refused"), Reply::answer(QStringLiteral("0"), QStringLiteral("服务暂停，请稍后再试"))},
        named(QStringLiteral("long-message")),
        spoiled("wrong-typed-fields",
                [](const Reply& sound, ServiceStandin&) {
                    return withRecords(sound, [](const QJsonValue& records) {
                        return mapLeaves(records, [](const QJsonValue& leaf) -> QJsonValue {
                            if (leaf.isString())
                                return leaf.toString().size() % 2 ? QJsonValue(-7.5) : QJsonValue(QJsonObject{{"x", 1}});
                            if (leaf.isDouble())
                                return QStringLiteral("七");
                            return QJsonArray{leaf};
                        });
                    });
                }),
        spoiled("long-strings",
                [](const Reply& sound, ServiceStandin&) {
                    const QJsonValue records = QJsonDocument::fromJson(sound.body).object().value(QStringLiteral("datas"));
                    // As long as the answer's limit lets every text be (Chinese text is three
                    // bytes a character in the answer), up to 200,000 characters: an answer of
                    // one text brings that many, far beyond what any row or page shows.
                    const qsizetype length = std::min<qsizetype>(
                        kLongStringLength, kSpoiledBodyLimit / 3 / std::max<qsizetype>(1, countTexts(records)));
                    return withTexts(sound, [length](const QString& text) {
                        QString stretched = text.isEmpty() ? QStringLiteral("长") : text;
                        while (stretched.size() < length)
                            stretched += stretched;
                        return QJsonValue(stretched.left(length));
                    });
                }),
        spoiled("thousands",
                [](const Reply& sound, ServiceStandin&) {
                    return withRecords(sound, [](const QJsonValue& records) -> QJsonValue {
                        const QJsonArray list = recordList(records);
                        if (list.isEmpty())
                            return records;
                        qsizetype bytes = 0;
                        for (const QJsonValue& record : list)
                            bytes += QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact).size();
                        const qsizetype perRecord = std::max<qsizetype>(1, bytes / list.size());
                        const qsizetype count = std::min<qsizetype>(5000, kSpoiledBodyLimit / perRecord);
                        QJsonArray many;
                        for (qsizetype i = 0; i < count; ++i)
                            many.append(list.at(i % list.size()));
                        return many;
                    });
                }),
        spoiled("max-count",
                [](const Reply& sound, ServiceStandin&) {
                    // Written out as text: a million JSON objects would cost the stand-in
                    // more than the application.
                    const QByteArray marker = "\"records\"";
                    Reply reply = withRecords(sound, [](const QJsonValue&) { return QJsonValue(QStringLiteral("records")); });
                    const qsizetype at = reply.body.indexOf(marker);
                    if (at < 0)
                        return reply;
                    const qsizetype count = (kSpoiledBodyLimit - reply.body.size()) / 3;
                    QByteArray records;
                    records.reserve(count * 3 + 2);
                    records += '[';
                    for (qsizetype i = 0; i < count; ++i)
                        records += i ? ",{}" : "{}";
                    records += ']';
                    reply.body.replace(at, marker.size(), records);
                    return reply;
                }),
        spoiled("hostile-content",
                [](const Reply& sound, ServiceStandin&) {
                    return withTexts(sound, [](const QString&) { return QJsonValue(hostileText()); });
                }),
        spoiled("big-pictures",
                [](const Reply& sound, ServiceStandin& server) {
                    static const QByteArray picture = bigPicture();
                    server.setPicture(QString::fromLatin1(kBigPictureName), picture);
                    const QString big = server.rootUrl() + QStringLiteral("/images/") + QString::fromLatin1(kBigPictureName);
                    return withTexts(sound, [&](const QString& text) {
                        return QJsonValue(isPictureAddress(text) ? big : text);
                    });
                }),
        named(QStringLiteral("reset")),
        named(QStringLiteral("endless")),
        named(QStringLiteral("garbage-status")),
    };
}

QList<HostileAnswers::Case> HostileAnswers::table()
{
    const QByteArray accepted = R"({"code":"1","msg":"","datas":[]})";

    Reply wrongType = make(accepted);
    wrongType.contentType = "application/octet-stream";

    QByteArray huge;
    huge.reserve(kHugeBodySize);
    huge += R"({"code":"1","msg":")";
    huge += QByteArray(kHugeBodySize - huge.size() - 2, 'x');
    huge += R"("})";

    Reply redirect = make(accepted);
    redirect.status = 302;
    redirect.location = "http://127.0.0.1:1/elsewhere";

    return {
        {QStringLiteral("empty"), make(QByteArray())},
        {QStringLiteral("truncated"), make(R"({"code":"1","msg":"好","datas":[{"uid":"u1"}]})", Reply::Transport::Truncated)},
        {QStringLiteral("content-type"), wrongType},
        {QStringLiteral("wrong-types"), make(R"({"code":"1","msg":7,"datas":{"uid":7,"imgpath":[]}})")},
        {QStringLiteral("wrong-types-refused"), make(R"({"code":1,"msg":["x"],"datas":"none"})")},
        {QStringLiteral("long-message"),
         make(R"({"code":"0","msg":")" + QByteArray(1024 * 1024, 'm') + R"(","datas":[]})")},
        {QStringLiteral("huge"), make(huge)},
        {QStringLiteral("endless"), make(R"({"code":"1","msg":")" + QByteArray(64 * 1024, 'x'), Reply::Transport::Endless)},
        {QStringLiteral("reset"), make(accepted, Reply::Transport::Close)},
        {QStringLiteral("garbage-status"), make("HTTP/1.1 2OO OK\r\n\r\n" + accepted, Reply::Transport::Raw)},
        {QStringLiteral("redirect"), redirect},
    };
}

HostileAnswers::Case HostileAnswers::named(const QString& name)
{
    for (const Case& c : table())
        if (c.name == name)
            return c;
    for (const Case& c : recordTable())
        if (c.name == name)
            return c;
    return {};
}

void HostileAnswers::install(ServiceStandin& server, const Case& hostile)
{
    const Reply reply = hostile.spoil ? hostile.spoil(Reply::answer(QStringLiteral("1"), QString()), server) : hostile.reply;
    server.setOverride([reply](const Request&) { return reply; });
}

void HostileAnswers::install(ServiceStandin& server, const Case& hostile, const QStringList& codes)
{
    // Once ahead, so that what a spoiler makes once (the big picture) is ready before the
    // first request.
    if (hostile.spoil)
        hostile.spoil(Reply::answer(QStringLiteral("1"), QString()), server);
    for (const QString& code : codes) {
        const ServiceStandin::Handler sound = server.handler(code);
        server.setHandler(code, [&server, hostile, sound, code](const Request& request) {
            if (!hostile.spoil)
                return hostile.reply;
            return hostile.spoil(sound ? sound(request) : server.fixtureReply(code), server);
        });
    }
}

}  // namespace standin
