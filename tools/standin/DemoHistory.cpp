#include "standin/DemoHistory.h"

#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <memory>

namespace standin {

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QString uidOf(const Request& request)
{
    return text(request.params(), "uid");
}

// The page of `records` that "page" names (from 1).
QJsonArray pageOf(const QJsonArray& records, const Request& request)
{
    bool ok = false;
    const int number = text(request.params(), "page").toInt(&ok);
    QJsonArray slice;
    if (!ok || number < 1)
        return slice;
    const qsizetype first = qsizetype(number - 1) * DemoHistory::kPageSize;
    for (qsizetype i = first; i < records.size() && i < first + DemoHistory::kPageSize; ++i)
        slice.append(records.at(i));
    return slice;
}

// The school of a booking of the file: its own, else the file's.
QJsonObject schoolOf(const QJsonObject& entry, const QJsonObject& data)
{
    if (entry.contains(QStringLiteral("schoolcode")))
        return QJsonObject{{"schoolcode", entry.value("schoolcode")}, {"schoolname", entry.value("schoolname")}};
    return data.value(QStringLiteral("school")).toObject();
}

// A rating level sent as "1" to "5".
bool isLevel(const QString& value)
{
    bool ok = false;
    const int level = value.toInt(&ok);
    return ok && level >= 1 && level <= 5;
}

}  // namespace

DemoHistory::DemoHistory(const QJsonObject& data, std::shared_ptr<DemoBookings> bookings)
    : data_(data)
    , bookings_(std::move(bookings))
{
}

QJsonObject DemoHistory::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoHistory::install(ServiceStandin& standin, const QJsonObject& data)
{
    auto demo = std::make_shared<DemoHistory>(data, DemoBookings::of(standin));
    // The demo learner's waiting bookings keep him and their coaches busy at their times.
    DemoBookings::of(standin)->addStanding([data](const QDate& today) { return lessonsOf(data, false, today); });
    ServiceStandin* server = &standin;
    // The dates of the lists are filled in from the stand-in's today at each request.
    const auto dated = [server](Reply reply) {
        reply.body = server->expand(reply.body);
        return reply;
    };
    standin.setHandler(QStringLiteral("KRQM3045"),
                       [demo, server](const Request& r) { return demo->waiting(r, server->today()); });
    standin.setHandler(QStringLiteral("KRQM3055"), [demo, dated](const Request& r) { return dated(demo->past(r)); });
    standin.setHandler(QStringLiteral("KRQM3065"), [demo](const Request& r) { return demo->rating(r); });
    standin.setHandler(QStringLiteral("KRQM3060"), [demo](const Request& r) { return demo->rate(r); });
}

QJsonArray DemoHistory::entriesOf(const QString& uid, const char* list) const
{
    return uid == kLearner ? data_.value(QLatin1String(list)).toArray() : QJsonArray();
}

QJsonArray DemoHistory::waitingBookings(const QString& uid, const QDate& today) const
{
    QList<QJsonObject> bookings;
    for (const QJsonValue& value : entriesOf(uid, "waiting")) {
        const QJsonObject entry = value.toObject();
        const QJsonObject school = schoolOf(entry, data_);
        bookings.append(QJsonObject{
            {"date", ServiceStandin::expandDays(text(entry, "date"), today)},
            {"starttime", entry.value("starttime")},
            {"endtime", entry.value("endtime")},
            {"schoolname", school.value("schoolname")},
            {"schoolcode", school.value("schoolcode")},
            {"coachname", entry.value("coachname")},
            {"coachmobile", entry.value("coachmobile")},
            {"subject", entry.value("subject")},
            {"price", entry.value("price")},
            {"orderid", QStringLiteral("%1-%2").arg(uid, text(entry, "id"))},
            {"paystatus", entry.value("paystatus")},
            {"cancleable", entry.value("cancleable")},
        });
    }
    for (const DemoBooking& b : bookings_->ofLearner(uid)) {
        if (b.date < today)
            continue;
        bookings.append(QJsonObject{
            {"date", b.date.toString(QStringLiteral("yyyy-MM-dd"))},
            {"starttime", b.starttime},
            {"endtime", b.endtime},
            {"schoolname", b.schoolname},
            {"schoolcode", b.schoolcode},
            {"coachname", b.coachname},
            {"coachmobile", b.coachmobile},
            {"subject", b.subject},
            {"price", b.price},
            {"orderid", QStringLiteral("%1-B%2").arg(uid).arg(b.number)},
            {"paystatus", "0"},
            {"cancleable", "1"},
        });
    }
    // "yyyy-MM-dd" and "HH:mm" texts sort as the moments they name.
    std::stable_sort(bookings.begin(), bookings.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return std::pair(text(a, "date"), text(a, "starttime")) < std::pair(text(b, "date"), text(b, "starttime"));
    });
    QJsonArray sorted;
    for (const QJsonObject& booking : bookings)
        sorted.append(booking);
    return sorted;
}

QList<DemoBooking> DemoHistory::lessonsOf(const QJsonObject& data, bool past, const QDate& today)
{
    QList<DemoBooking> lessons;
    for (const QJsonValue& value : data.value(past ? QStringLiteral("past") : QStringLiteral("waiting")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonObject school = schoolOf(entry, data);
        DemoBooking lesson;
        lesson.uid = kLearner;
        lesson.coachid = text(entry, "coachid");
        lesson.coachname = text(entry, "coachname");
        lesson.coachmobile = text(entry, "coachmobile");
        lesson.schoolcode = text(school, "schoolcode");
        lesson.schoolname = text(school, "schoolname");
        lesson.date = QDate::fromString(ServiceStandin::expandDays(text(entry, "date"), today), QStringLiteral("yyyy-MM-dd"));
        lesson.starttime = text(entry, "starttime");
        lesson.endtime = text(entry, "endtime");
        lesson.subject = text(entry, "subject");
        lesson.price = text(entry, "price");
        lessons.append(lesson);
    }
    return lessons;
}

QJsonArray DemoHistory::pastBookings(const QString& uid) const
{
    const QHash<QString, QJsonObject> sent = ratings_.value(uid);
    QJsonArray bookings;
    for (const QJsonValue& value : entriesOf(uid, "past")) {
        const QJsonObject entry = value.toObject();
        const QJsonObject school = schoolOf(entry, data_);
        const QString orderid = QStringLiteral("%1-%2").arg(uid, text(entry, "id"));
        QJsonObject booking{
            {"coachid", entry.value("coachid")},
            {"coachname", entry.value("coachname")},
            {"date", entry.value("date")},
            {"endtime", entry.value("endtime")},
            {"orderid", orderid},
            {"commentStatus", entry.value("commentStatus")},
            {"orderstatus", entry.value("orderstatus")},
            {"schoolcode", school.value("schoolcode")},
            {"schoolname", school.value("schoolname")},
            {"starttime", entry.value("starttime")},
            {"comment", entry.value("comment")},
            {"reply", entry.value("reply")},
        };
        if (sent.contains(orderid)) {
            booking["commentStatus"] = QStringLiteral("1");
            booking["comment"] = sent.value(orderid).value("comment");
        }
        bookings.append(booking);
    }
    return bookings;
}

Reply DemoHistory::waiting(const Request& request, const QDate& today) const
{
    const QString uid = uidOf(request);
    if (uid.isEmpty())
        return Reply::answer(QStringLiteral("0"), kNoUser);
    return Reply::answer(QStringLiteral("1"), QString(), pageOf(waitingBookings(uid, today), request));
}

Reply DemoHistory::past(const Request& request) const
{
    const QString uid = uidOf(request);
    if (uid.isEmpty())
        return Reply::answer(QStringLiteral("0"), kNoUser);
    return Reply::answer(QStringLiteral("1"), QString(), pageOf(pastBookings(uid), request));
}

QJsonObject DemoHistory::pastEntry(const QString& uid, const QString& orderid) const
{
    const QString prefix = uid + QLatin1Char('-');
    if (uid.isEmpty() || !orderid.startsWith(prefix))
        return {};
    const QString id = orderid.mid(prefix.size());
    for (const QJsonValue& value : entriesOf(uid, "past"))
        if (text(value.toObject(), "id") == id)
            return value.toObject();
    return {};
}

std::optional<Reply> DemoHistory::refusal(const QString& uid, const QString& orderid, QJsonObject* entry) const
{
    if (uid.isEmpty())
        return Reply::answer(QStringLiteral("0"), kNoUser);
    *entry = pastEntry(uid, orderid);
    if (entry->isEmpty())
        return Reply::answer(QStringLiteral("0"), kUnknownOrder);
    return std::nullopt;
}

Reply DemoHistory::rating(const Request& request) const
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    const QString orderid = text(params, "orderid");
    QJsonObject entry;
    if (const auto refused = refusal(uid, orderid, &entry))
        return *refused;
    const QHash<QString, QJsonObject> sent = ratings_.value(uid);
    if (sent.contains(orderid))
        return Reply::answer(QStringLiteral("1"), QString(), QJsonArray{sent.value(orderid)});
    if (text(entry, "commentStatus") != QStringLiteral("1"))
        return Reply::answer(QStringLiteral("1"), QString());
    QJsonObject record = entry.value(QStringLiteral("rating")).toObject();
    record["comment"] = entry.value("comment");
    return Reply::answer(QStringLiteral("1"), QString(), QJsonArray{record});
}

Reply DemoHistory::rate(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    const QString orderid = text(params, "orderid");
    QJsonObject entry;
    if (const auto refused = refusal(uid, orderid, &entry))
        return *refused;
    if (text(entry, "commentStatus") == QStringLiteral("1") || ratings_.value(uid).contains(orderid))
        return Reply::answer(QStringLiteral("0"), kRatedTwice);
    const QString skill = text(params, "skill");
    const QString attitude = text(params, "attitude");
    const QString health = text(params, "health");
    if (!isLevel(skill) || !isLevel(attitude) || !isLevel(health))
        return Reply::answer(QStringLiteral("0"), QStringLiteral("评分无效"));
    ratings_[uid].insert(orderid, QJsonObject{{"skill", skill},
                                              {"attitude", attitude},
                                              {"health", health},
                                              {"comment", text(params, "content")}});
    return Reply::answer(QStringLiteral("1"), QStringLiteral("评价成功"));
}

}  // namespace standin
