#include "standin/DemoCoach.h"

#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <algorithm>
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

// The lessons sorted by their date and start, soonest first or latest first: "yyyy-MM-dd" and
// "HH:mm" texts sort as the moments they name.
QJsonArray sorted(const QList<QJsonObject>& lessons, bool latestFirst)
{
    QList<QJsonObject> order = lessons;
    std::stable_sort(order.begin(), order.end(), [latestFirst](const QJsonObject& a, const QJsonObject& b) {
        const auto first = std::pair(text(a, "date"), text(a, "starttime"));
        const auto second = std::pair(text(b, "date"), text(b, "starttime"));
        return latestFirst ? second < first : first < second;
    });
    QJsonArray result;
    for (const QJsonObject& lesson : order)
        result.append(lesson);
    return result;
}

}  // namespace

DemoCoach::DemoCoach(const QJsonObject& data, const QJsonObject& history, std::shared_ptr<const DemoBookings> bookings)
    : data_(data)
    , history_(history)
    , learners_(data.value(QStringLiteral("learners")).toArray())
    , slots_(data.value(QStringLiteral("slots")).toArray())
    , bookings_(std::move(bookings))
{
}

QJsonObject DemoCoach::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoCoach::install(ServiceStandin& standin, const QJsonObject& data, const QJsonObject& history)
{
    auto coach = std::make_shared<const DemoCoach>(data, history, DemoBookings::of(standin));
    // Held weakly: this holds the bookings store, so a strong hold back would keep both alive
    // after the stand-in is gone (the stand-in's handlers keep this alive while it runs).
    DemoBookings::of(standin)->addStanding([weak = std::weak_ptr<const DemoCoach>(coach)](const QDate& today) {
        const auto held = weak.lock();
        return held ? held->standingBookings(today) : QList<DemoBooking>();
    });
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

QJsonObject DemoCoach::lesson(const QJsonObject& learner, int index, const QDate& day, const QJsonArray& slot) const
{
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

QString DemoCoach::coachid() const
{
    return text(data_, "coachid");
}

QList<QJsonObject> DemoCoach::demoLearnerLessons(bool past, const QDate& today) const
{
    QJsonObject learner;
    for (const QJsonValue& value : learners_)
        if (text(value.toObject(), "uid") == DemoHistory::kLearner)
            learner = value.toObject();
    QList<QJsonObject> lessons;
    int index = 0;
    for (const DemoBooking& b : DemoHistory::lessonsOf(history_, past, today)) {
        if (b.coachid != coachid())
            continue;
        QJsonObject record = lesson(learner, index++, b.date, QJsonArray{b.starttime, b.endtime});
        record.insert(QStringLiteral("subject"), b.subject);
        lessons.append(record);
    }
    return lessons;
}

QList<QJsonObject> DemoCoach::madeLessons(int count, const std::function<QDate(int)>& dayAt,
                                          const std::function<int(int)>& slotAt, const QList<QJsonObject>& around) const
{
    QJsonArray others;
    for (const QJsonValue& value : learners_)
        if (text(value.toObject(), "uid") != DemoHistory::kLearner)
            others.append(value);
    QList<QJsonObject> lessons;
    if (others.isEmpty() || slots_.isEmpty())
        return lessons;
    for (int j = 0; int(lessons.size()) < count; ++j) {
        const QDate day = dayAt(j);
        const QJsonArray slot = slots_.at(slotAt(j) % slots_.size()).toArray();
        const bool taken = std::any_of(around.begin(), around.end(), [&](const QJsonObject& other) {
            return dayOf(text(other, "date")) == day
                && DemoBookings::timesOverlap(text(other, "starttime"), text(other, "endtime"),
                                              slot.at(0).toString(), slot.at(1).toString());
        });
        if (taken)
            continue;
        const int n = int(lessons.size());
        lessons.append(lesson(others.at(n % others.size()).toObject(), n, day, slot));
    }
    return lessons;
}

QList<QJsonObject> DemoCoach::madeWaitingLessons(const QDate& today) const
{
    // Two a day from tomorrow, a morning and an afternoon, around the demo learner's.
    const QList<QJsonObject> demo = demoLearnerLessons(false, today);
    const int count = std::max(0, kWaiting - int(demo.size()));
    return madeLessons(
        count, [&](int j) { return today.addDays(1 + j / 2); }, [](int j) { return j / 2 + (j % 2) * 2; }, demo);
}

QList<DemoBooking> DemoCoach::standingBookings(const QDate& today) const
{
    QList<DemoBooking> standing;
    for (const QJsonObject& lesson : madeWaitingLessons(today)) {
        DemoBooking booking;
        booking.uid = text(lesson, "studentuid");
        booking.coachid = coachid();
        booking.date = dayOf(text(lesson, "date"));
        booking.starttime = text(lesson, "starttime");
        booking.endtime = text(lesson, "endtime");
        standing.append(booking);
    }
    return standing;
}

QJsonArray DemoCoach::waitingLessons(const QDate& today) const
{
    QList<QJsonObject> lessons = madeWaitingLessons(today) + demoLearnerLessons(false, today);
    for (QJsonObject& lesson : lessons)
        for (const char* key : {"studentuid", "traintime", "trainmile", "trainfee"})
            lesson.remove(QLatin1String(key));
    for (const DemoBooking& b : bookings_->ofCoach(coachid())) {
        if (b.date < today)
            continue;
        QJsonObject learner;
        for (const QJsonValue& value : learners_)
            if (text(value.toObject(), "uid") == b.uid)
                learner = value.toObject();
        lessons.append(QJsonObject{
            {"date", b.date.toString(QStringLiteral("yyyy-MM-dd"))},
            {"starttime", b.starttime},
            {"endtime", b.endtime},
            {"studentname", learner.isEmpty() ? b.uid : text(learner, "name")},
            {"studentmobile", text(learner, "mobile")},
            {"subject", b.subject},
        });
    }
    return sorted(lessons, false);
}

QJsonArray DemoCoach::doneLessons(const QDate& today) const
{
    // Three every two days back from yesterday, around the demo learner's.
    const QList<QJsonObject> demo = demoLearnerLessons(true, today);
    const int count = std::max(0, kDone - int(demo.size()));
    return sorted(madeLessons(
                      count, [&](int j) { return today.addDays(-1 - (j * 2) / 3); }, [](int j) { return j; }, demo)
                      + demo,
                  true);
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
