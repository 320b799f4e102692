#include "standin/DemoCoach.h"

#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <memory>

namespace standin {

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QDate dayOf(const QString& value)
{
    return QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
}

// The page of `records` that "page" names (from 1).
QJsonArray page(const QJsonArray& records, const Request& request)
{
    const int number = text(request.params(), "page").toInt();
    QJsonArray slice;
    if (number < 1)
        return slice;
    const qsizetype first = qsizetype(number - 1) * DemoCoach::kPageSize;
    for (qsizetype i = first; i < records.size() && i < first + DemoCoach::kPageSize; ++i)
        slice.append(records.at(i));
    return slice;
}

// The done lessons in the request's period, both ends included.
QJsonArray inPeriod(const QJsonArray& lessons, const Request& request)
{
    const QJsonObject params = request.params();
    const QDate start = dayOf(text(params, "starttime"));
    const QDate end = dayOf(text(params, "endtime"));
    QJsonArray found;
    if (!start.isValid() || !end.isValid())
        return found;
    for (const QJsonValue& value : lessons) {
        const QDate day = dayOf(text(value.toObject(), "date"));
        if (day >= start && day <= end)
            found.append(value);
    }
    return found;
}

}  // namespace

DemoCoach::DemoCoach(const QJsonObject& data)
    : data_(data)
    , learners_(data.value(QStringLiteral("learners")).toArray())
    , slots_(data.value(QStringLiteral("slots")).toArray())
{
}

QJsonObject DemoCoach::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoCoach::install(ServiceStandin& standin, const QJsonObject& data)
{
    auto coach = std::make_shared<const DemoCoach>(data);
    const ServiceStandin* server = &standin;
    auto day = [server] { return server->today(); };
    standin.setHandler(QStringLiteral("KRQM1025"),
                       [coach, server](const Request& request) { return coach->signIn(request, *server); });
    standin.setHandler(QStringLiteral("KRQM405"),
                       [coach, day](const Request& request) { return coach->waiting(request, day()); });
    standin.setHandler(QStringLiteral("KRQM4010"),
                       [coach, day](const Request& request) { return coach->done(request, day()); });
    standin.setHandler(QStringLiteral("KRQM4015"),
                       [coach, day](const Request& request) { return coach->history(request, day()); });
    standin.setHandler(QStringLiteral("KRQM4020"),
                       [coach, day](const Request& request) { return coach->learnerHistory(request, day()); });
}

bool DemoCoach::isCoach(const Request& request) const
{
    return text(request.params(), "uid") == kUid;
}

Reply DemoCoach::signIn(const Request& request, const ServiceStandin& standin) const
{
    if (!isCoach(request))
        return standin.fixtureReply(QStringLiteral("KRQM1025"));
    const QByteArray record = QJsonDocument(data_.value(QStringLiteral("coach")).toObject())
                                  .toJson(QJsonDocument::Compact)
                                  .replace("${ROOT}", standin.rootUrl().toUtf8());
    return Reply::answer(QStringLiteral("1"), QStringLiteral("登录成功"),
                         QJsonArray{QJsonDocument::fromJson(record).object()});
}

QJsonObject DemoCoach::lesson(int index, const QDate& day) const
{
    const QJsonObject learner = learners_.isEmpty() ? QJsonObject() : learners_.at(index % learners_.size()).toObject();
    const QJsonArray slot = slots_.isEmpty() ? QJsonArray{"08:00", "09:00"} : slots_.at(index % slots_.size()).toArray();
    const QTime from = QTime::fromString(slot.at(0).toString(), QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(slot.at(1).toString(), QStringLiteral("HH:mm"));
    return QJsonObject{
        {"date", day.toString(QStringLiteral("yyyy-MM-dd"))},
        {"starttime", slot.at(0).toString()},
        {"endtime", slot.at(1).toString()},
        {"studentuid", text(learner, "uid")},
        {"studentname", text(learner, "name")},
        {"studentmobile", text(learner, "mobile")},
        {"subject", QString::number(2 + index % 2)},
        {"traintime", QString::number(from.secsTo(to) / 60)},
        {"trainmile", QString::number(1500 + (index * 730) % 4000)},
        {"trainfee", QString::number(from.secsTo(to) / 60 * 2)},
    };
}

QJsonArray DemoCoach::waitingLessons(const QDate& today) const
{
    QJsonArray lessons;
    for (int i = 0; i < kWaiting; ++i) {
        QJsonObject record = lesson(i, today.addDays(1 + i / 3));
        for (const char* key : {"studentuid", "traintime", "trainmile", "trainfee"})
            record.remove(QLatin1String(key));
        lessons.append(record);
    }
    return lessons;
}

QJsonArray DemoCoach::doneLessons(const QDate& today) const
{
    // Two a day on most days back from yesterday, over about three weeks.
    QJsonArray lessons;
    for (int i = 0; i < kDone; ++i)
        lessons.append(lesson(i, today.addDays(-1 - (i * 2) / 3)));
    return lessons;
}

Reply DemoCoach::waiting(const Request& request, const QDate& today) const
{
    return Reply::answer(QStringLiteral("1"), QString(), isCoach(request) ? page(waitingLessons(today), request) : QJsonArray());
}

Reply DemoCoach::done(const Request& request, const QDate& today) const
{
    return Reply::answer(QStringLiteral("1"), QString(), isCoach(request) ? page(doneLessons(today), request) : QJsonArray());
}

Reply DemoCoach::history(const Request& request, const QDate& today) const
{
    const QJsonArray lessons = isCoach(request) ? inPeriod(doneLessons(today), request) : QJsonArray();
    if (lessons.isEmpty())
        return Reply::answer(QStringLiteral("1"), QString());

    struct Sum {
        QString name;
        int minutes = 0, metres = 0, count = 0, fees = 0;
    };
    QList<QString> order;
    QMap<QString, Sum> sums;
    Sum total;
    for (const QJsonValue& value : lessons) {
        const QJsonObject record = value.toObject();
        const QString uid = text(record, "studentuid");
        if (!sums.contains(uid))
            order.append(uid);
        Sum& sum = sums[uid];
        sum.name = text(record, "studentname");
        for (Sum* s : {&sum, &total}) {
            s->minutes += text(record, "traintime").toInt();
            s->metres += text(record, "trainmile").toInt();
            s->fees += text(record, "trainfee").toInt();
            s->count += 1;
        }
    }
    QJsonArray details;
    for (const QString& uid : order) {
        const Sum& sum = sums[uid];
        details.append(QJsonObject{{"targetname", sum.name},
                                   {"targetid", uid},
                                   {"traintime", QString::number(sum.minutes)},
                                   {"trainmile", QString::number(sum.metres)},
                                   {"trainfrequency", QString::number(sum.count)},
                                   {"trainfee", QString::number(sum.fees)}});
    }
    return Reply::answer(QStringLiteral("1"), QString(),
                         QJsonArray{QJsonObject{{"details", details},
                                                {"traintimesum", QString::number(total.minutes)},
                                                {"trainmiles", QString::number(total.metres)},
                                                {"trainfrequencys", QString::number(total.count)},
                                                {"trainfees", QString::number(total.fees)}}});
}

Reply DemoCoach::learnerHistory(const Request& request, const QDate& today) const
{
    const QString student = text(request.params(), "studentuid");
    bool known = false;
    for (const QJsonValue& learner : learners_)
        known = known || text(learner.toObject(), "uid") == student;
    if (!isCoach(request) || !known)
        return Reply::answer(QStringLiteral("0"), kRefusal);
    QJsonArray trainings;
    for (const QJsonValue& value : inPeriod(doneLessons(today), request)) {
        const QJsonObject record = value.toObject();
        if (text(record, "studentuid") != student)
            continue;
        trainings.append(QJsonObject{
            {"traintime", QStringLiteral("%1 %2--%3")
                              .arg(text(record, "date"), text(record, "starttime"), text(record, "endtime"))},
            {"trainmile", record.value("trainmile")},
            {"trainfee", record.value("trainfee")}});
    }
    return Reply::answer(QStringLiteral("1"), QString(), trainings);
}

}  // namespace standin
