#include "standin/DemoLessons.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

namespace standin {

namespace {

const QString kTimes[][2] = {
    {QStringLiteral("08:00"), QStringLiteral("10:00")}, {QStringLiteral("10:00"), QStringLiteral("12:00")},
    {QStringLiteral("14:00"), QStringLiteral("16:00")}, {QStringLiteral("16:00"), QStringLiteral("18:00")},
};

QString text(const QJsonObject& record, const char* key)
{
    return record.value(QLatin1String(key)).toString();
}

// A small number that stays the same for the same coach and day.
int pick(const QString& coachid, const QDate& day, int range)
{
    const QByteArray hash = QCryptographicHash::hash((coachid + day.toString(Qt::ISODate)).toUtf8(),
                                                     QCryptographicHash::Md5);
    return int(quint8(hash[0])) % range;
}

}  // namespace

DemoLessons::DemoLessons(const QJsonObject& data) : data_(data) {}

QJsonObject DemoLessons::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoLessons::install(ServiceStandin& standin, const QJsonObject& data)
{
    auto demo = std::make_shared<DemoLessons>(data);
    ServiceStandin* server = &standin;
    standin.setHandler(QStringLiteral("KRQM3015"), [demo](const Request& r) { return demo->trainTypes(r); });
    standin.setHandler(QStringLiteral("KRQM3020"), [demo, server](const Request& r) {
        Reply reply = demo->coaches(r);
        reply.body = server->expand(reply.body);
        return reply;
    });
    standin.setHandler(QStringLiteral("KRQM3025"), [demo, server](const Request& r) {
        Reply reply = demo->teacherDetail(r);
        reply.body = server->expand(reply.body);
        return reply;
    });
    standin.setHandler(QStringLiteral("KRQM3035"), [demo, server](const Request& r) {
        Reply reply = demo->timetable(r, server->today());
        reply.body = server->expand(reply.body);
        return reply;
    });
    standin.setHandler(QStringLiteral("KRQM3040"),
                       [demo, server](const Request& r) { return demo->book(r, server->today()); });
}

QJsonObject DemoLessons::school(const QString& schoolcode) const
{
    for (const QJsonValue& value : data_.value(QLatin1String("schools")).toArray()) {
        if (text(value.toObject(), "schoolcode") == schoolcode)
            return value.toObject();
    }
    return {};
}

QJsonObject DemoLessons::coach(const QString& coachid) const
{
    for (const QJsonValue& s : data_.value(QLatin1String("schools")).toArray()) {
        for (const QJsonValue& c : s.toObject().value(QLatin1String("coaches")).toArray()) {
            if (text(c.toObject(), "coachid") == coachid)
                return c.toObject();
        }
    }
    return {};
}

Reply DemoLessons::trainTypes(const Request& request) const
{
    const QJsonObject found = school(request.params().value(QLatin1String("schoolcode")).toString());
    if (found.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("驾校不存在"));
    const QJsonObject record{{QStringLiteral("traintypes"), found.value(QLatin1String("traintypes")).toArray()},
                             {QStringLiteral("orderhistory"), data_.value(QLatin1String("orderhistory")).toArray()}};
    return Reply::answer(QStringLiteral("1"), QString(), QJsonArray{record});
}

Reply DemoLessons::coaches(const Request& request) const
{
    const QJsonObject params = request.params();
    const QJsonObject found = school(params.value(QLatin1String("schoolcode")).toString());
    if (found.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("驾校不存在"));
    const QString subject = params.value(QLatin1String("subject")).toString();
    const QString sex = params.value(QLatin1String("sex")).toString();
    const int years = params.value(QLatin1String("teachage")).toString().toInt();
    const int stars = params.value(QLatin1String("star")).toString().toInt();
    QJsonArray list;
    for (const QJsonValue& value : found.value(QLatin1String("coaches")).toArray()) {
        const QJsonObject c = value.toObject();
        if (!c.value(QLatin1String("subjects")).toArray().contains(QJsonValue(subject)))
            continue;
        if (!sex.isEmpty() && text(c, "coachsex") != sex)
            continue;
        if (text(c, "teachage").toInt() < years || text(c, "coachstar").toInt() < stars)
            continue;
        QJsonObject row;
        for (const char* key : {"coachid", "coachname", "coachsex", "coachstar", "mobile", "school", "coachimg", "teachage"})
            row.insert(QLatin1String(key), c.value(QLatin1String(key)));
        list.append(row);
    }
    return Reply::answer(QStringLiteral("1"), QString(), list);
}

QJsonArray DemoLessons::dutiesOf(const QJsonObject& c, const QDate& day) const
{
    const QString coachid = text(c, "coachid");
    const int count = 1 + pick(coachid, day, 4);
    const int first = pick(coachid, day.addDays(1000), 5 - count);
    QJsonArray duties;
    for (int i = 0; i < count; ++i) {
        duties.append(QJsonObject{
            {QStringLiteral("dutyid"), QStringLiteral("%1-%2-%3").arg(coachid, day.toString(QStringLiteral("yyyyMMdd"))).arg(i + 1)},
            {QStringLiteral("starttime"), kTimes[first + i][0]},
            {QStringLiteral("endtime"), kTimes[first + i][1]},
            {QStringLiteral("price"), c.value(QLatin1String("price"))}});
    }
    return duties;
}

QDate DemoLessons::calendarEnd(const QDate& today)
{
    // dayOfWeek() runs from Monday 1 to Sunday 7; the calendar's weeks start on Sunday.
    return today.addDays(6 - today.dayOfWeek() % 7 + 14);
}

QJsonArray DemoLessons::workdatesOf(const QJsonObject& c, const QString& subject, const QDate& today) const
{
    auto workdate = [&](const QDate& day, const QJsonArray& duties) {
        return QJsonObject{{QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                           {QStringLiteral("subject"), subject},
                           {QStringLiteral("duties"), duties}};
    };
    const QDate last = calendarEnd(today);
    QJsonArray workdates;
    for (QDate day = today; day <= last; day = day.addDays(1))
        workdates.append(workdate(day, dutiesOf(c, day)));
    // Tomorrow once more, with an evening class.
    const QDate tomorrow = today.addDays(1);
    workdates.append(workdate(
        tomorrow, QJsonArray{QJsonObject{
                      {QStringLiteral("dutyid"),
                       QStringLiteral("%1-%2-5").arg(text(c, "coachid"), tomorrow.toString(QStringLiteral("yyyyMMdd")))},
                      {QStringLiteral("starttime"), QStringLiteral("18:00")},
                      {QStringLiteral("endtime"), QStringLiteral("20:00")},
                      {QStringLiteral("price"), c.value(QLatin1String("price"))}}}));
    // A day after the calendar's weeks.
    workdates.append(workdate(last.addDays(1), dutiesOf(c, last.addDays(1))));
    return workdates;
}

Reply DemoLessons::teacherDetail(const Request& request) const
{
    const QJsonObject c = coach(request.params().value(QLatin1String("coachid")).toString());
    if (c.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("教练不存在"));
    QJsonObject record;
    for (const char* key :
         {"coachid", "coachname", "coachsex", "coachstar", "mobile", "coachimg", "teachage", "description", "comments"})
        record.insert(QLatin1String(key), c.value(QLatin1String(key)));
    return Reply::answer(QStringLiteral("1"), QString(), QJsonArray{record});
}

Reply DemoLessons::timetable(const Request& request, const QDate& today) const
{
    const QJsonObject params = request.params();
    const QJsonObject c = coach(params.value(QLatin1String("coachid")).toString());
    if (c.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("教练不存在"));
    QString subject = params.value(QLatin1String("subject")).toString();
    if (subject.isEmpty())
        subject = c.value(QLatin1String("subjects")).toArray().first().toString();
    QJsonObject record;
    for (const char* key : {"coachid", "coachname", "coachsex", "coachstar", "mobile", "coachimg", "teachage"})
        record.insert(QLatin1String(key), c.value(QLatin1String(key)));
    record.insert(QStringLiteral("workdates"), workdatesOf(c, subject, today));
    return Reply::answer(QStringLiteral("1"), QString(), QJsonArray{record});
}

Reply DemoLessons::book(const Request& request, const QDate& today)
{
    const QJsonObject params = request.params();
    const QString dutyid = params.value(QLatin1String("dutyid")).toString();
    // "<coachid>-<yyyyMMdd>-<n>"
    const QStringList parts = dutyid.split(QLatin1Char('-'));
    bool known = false;
    if (parts.size() == 3) {
        const QJsonObject c = coach(parts[0]);
        for (const QJsonValue& date : c.isEmpty() ? QJsonArray() : workdatesOf(c, QString(), today))
            for (const QJsonValue& duty : date.toObject().value(QLatin1String("duties")).toArray())
                known = known || text(duty.toObject(), "dutyid") == dutyid;
    }
    if (!known)
        return Reply::answer(QStringLiteral("0"), QStringLiteral("课时不存在"));
    const QString key = params.value(QLatin1String("uid")).toString() + QLatin1Char('\n') + dutyid;
    if (booked_.contains(key))
        return Reply::answer(QStringLiteral("0"), QStringLiteral("该课时已被预约"));
    booked_.insert(key);
    return Reply::answer(QStringLiteral("1"), QStringLiteral("预约成功"));
}

}  // namespace standin
