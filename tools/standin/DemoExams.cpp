#include "standin/DemoExams.h"

#include "standin/DemoSchools.h"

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

QString dateTime(const QDate& day, const QString& time)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time;
}

// A kept record with its "day" and "time" turned into "examtime" from `today`.
QJsonObject dated(QJsonObject record, const QDate& today)
{
    if (record.contains(QStringLiteral("day"))) {
        const int day = record.take(QStringLiteral("day")).toInt();
        record.insert(QStringLiteral("examtime"), dateTime(today.addDays(day), text(record, "time")));
    }
    record.remove(QStringLiteral("time"));
    return record;
}

}  // namespace

DemoExams::DemoExams(const QJsonObject& data)
{
    const QJsonArray timeSlots = data.value(QStringLiteral("slots")).toArray();
    for (const QJsonValue& value : data.value(QStringLiteral("places")).toArray()) {
        QJsonObject place = value.toObject();
        const QString roomId = text(place, "examroomid");
        const int planCount = place.take(QStringLiteral("plancount")).toInt();
        QStringList subjects;
        for (const QJsonValue& subject : place.take(QStringLiteral("subjects")).toArray())
            subjects << subject.toString();
        subjects_.insert(roomId, subjects);
        QJsonArray plans;
        for (int i = 0; i < planCount && i < timeSlots.size(); ++i) {
            const QJsonObject timeSlot = timeSlots.at(i).toObject();
            plans.append(QJsonObject{
                {QStringLiteral("examplancode"), QStringLiteral("%1-%2").arg(roomId).arg(i + 1, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("day"), timeSlot.value(QStringLiteral("day"))},
                {QStringLiteral("time"), timeSlot.value(QStringLiteral("time"))},
                {QStringLiteral("examineecount"), timeSlot.value(QStringLiteral("examineecount"))},
                {QStringLiteral("alreadycount"), timeSlot.value(QStringLiteral("alreadycount"))},
            });
        }
        plans_.insert(roomId, plans);
        places_.append(place);
    }
    startExams_ = data.value(QStringLiteral("exams")).toArray();
}

QJsonObject DemoExams::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

std::shared_ptr<DemoExams> DemoExams::of(ServiceStandin& standin)
{
    return standin.shared<DemoExams>([] { return std::make_shared<DemoExams>(); });
}

void DemoExams::install(ServiceStandin& standin)
{
    auto demo = of(standin);
    ServiceStandin* server = &standin;
    standin.setHandler(QStringLiteral("KRQM3090"), [demo, server](const Request& request) {
        return demo->placeList(request, server->rootUrl());
    });
    standin.setHandler(QStringLiteral("KRQM3095"),
                       [demo, server](const Request& request) { return demo->plans(request, server->today()); });
    standin.setHandler(QStringLiteral("KRQM30100"),
                       [demo, server](const Request& request) { return demo->book(request, server->today()); });
    standin.setHandler(QStringLiteral("KRQM3085"),
                       [demo, server](const Request& request) { return demo->exams(request, server->today()); });
}

Reply DemoExams::placeList(const Request& request, const QString& rootUrl)
{
    const QString uid = text(request.params(), "uid");
    QJsonArray holding;
    for (const QJsonValue& place : places_)
        if (holdsSubjectOf(text(place.toObject(), "examroomid"), uid))
            holding.append(place);
    return DemoSchools::regionPage(request, holding, rootUrl,
                                   {{1, QStringLiteral("studentnum")}, {2, QStringLiteral("passrate")}},
                                   DemoSchools::Reach::City);
}

QJsonArray DemoExams::plansOf(const QString& roomId, const QDate& today) const
{
    QJsonArray plans;
    for (const QJsonValue& plan : plans_.value(roomId))
        plans.append(dated(plan.toObject(), today));
    return plans;
}

Reply DemoExams::plans(const Request& request, const QDate& today)
{
    const QJsonObject params = request.params();
    const QString roomId = text(params, "examroomid");
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""),
                         holdsSubjectOf(roomId, text(params, "uid")) ? plansOf(roomId, today) : QJsonArray());
}

QJsonArray& DemoExams::keptExams(const QString& uid)
{
    auto found = exams_.find(uid);
    if (found != exams_.end())
        return *found;
    QJsonArray exams;
    QStringList passed;
    for (const QJsonValue& value : startExams_) {
        QJsonObject exam = value.toObject();
        exam.insert(QStringLiteral("examorderid"), QStringLiteral("%1-%2").arg(uid, text(exam, "subject")));
        if (text(exam, "status") == QStringLiteral("3"))
            passed << text(exam, "subject");
        exams.append(exam);
    }
    // The service records the exam of the subject to book once the one before it is passed.
    for (int subject = 1; subject <= 4; ++subject) {
        const QString name = QString::number(subject);
        if (passed.contains(name))
            continue;
        bool recorded = false;
        for (const QJsonValue& exam : exams)
            recorded = recorded || text(exam.toObject(), "subject") == name;
        if (!recorded)
            exams.append(QJsonObject{{QStringLiteral("subject"), name},
                                     {QStringLiteral("status"), QStringLiteral("0")},
                                     {QStringLiteral("examorderid"), QStringLiteral("%1-%2").arg(uid, name)}});
        break;
    }
    return *exams_.insert(uid, exams);
}

QString DemoExams::subjectToBook(const QString& uid)
{
    const QJsonArray& exams = keptExams(uid);
    for (int subject = 1; subject <= 4; ++subject) {
        const QString name = QString::number(subject);
        const bool passed = std::any_of(exams.begin(), exams.end(), [&](const QJsonValue& exam) {
            return text(exam.toObject(), "subject") == name && text(exam.toObject(), "status") == QStringLiteral("3");
        });
        if (!passed)
            return name;
    }
    return {};
}

bool DemoExams::holdsSubjectOf(const QString& roomId, const QString& uid)
{
    const QString subject = subjectToBook(uid);
    return !subject.isEmpty() && subjects_.value(roomId).contains(subject);
}

QJsonArray DemoExams::examsOf(const QString& uid, const QDate& today)
{
    QJsonArray exams;
    for (const QJsonValue& exam : keptExams(uid))
        exams.append(dated(exam.toObject(), today));
    return exams;
}

QJsonObject DemoExams::exam(const QString& uid, const QString& examorderid, const QDate& today)
{
    for (const QJsonValue& value : examsOf(uid, today)) {
        QJsonObject found = value.toObject();
        if (text(found, "examorderid") != examorderid)
            continue;
        for (const QJsonValue& place : places_)
            if (!text(found, "examroom").isEmpty() && text(place.toObject(), "name") == text(found, "examroom"))
                found.insert(QStringLiteral("examroomid"), text(place.toObject(), "examroomid"));
        return found;
    }
    return {};
}

Reply DemoExams::book(const Request& request, const QDate& today)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    const QString roomId = text(params, "examroomid");
    const QString planCode = text(params, "examplancode");

    QString placeName;
    for (const QJsonValue& value : places_)
        if (text(value.toObject(), "examroomid") == roomId)
            placeName = text(value.toObject(), "name");
    auto plans = plans_.find(roomId);
    qsizetype planIndex = -1;
    if (plans != plans_.end())
        for (qsizetype i = 0; i < plans->size(); ++i)
            if (text(plans->at(i).toObject(), "examplancode") == planCode)
                planIndex = i;
    if (planIndex < 0)
        return Reply::answer(QStringLiteral("0"), kUnknownPlan);

    const QString subject = subjectToBook(uid);
    if (subject.isEmpty())
        return Reply::answer(QStringLiteral("0"), kNothingToBook);
    if (!subjects_.value(roomId).contains(subject))
        return Reply::answer(QStringLiteral("0"), kNotHeld);
    QJsonObject plan = plans->at(planIndex).toObject();
    const QString examtime = text(dated(plan, today), "examtime");
    QJsonArray& exams = keptExams(uid);
    qsizetype examIndex = -1;
    for (qsizetype i = 0; i < exams.size(); ++i) {
        const QJsonObject exam = dated(exams.at(i).toObject(), today);
        if (text(exam, "status") == QStringLiteral("1") && text(exam, "examtime") == examtime)
            return Reply::answer(QStringLiteral("0"), kClash);
        if (text(exam, "subject") == subject)
            examIndex = i;
    }
    if (examIndex < 0 || text(exams.at(examIndex).toObject(), "status") != QStringLiteral("0"))
        return Reply::answer(QStringLiteral("0"), kBookedAlready);

    plan.insert(QStringLiteral("alreadycount"), QString::number(text(plan, "alreadycount").toInt() + 1));
    plans->replace(planIndex, plan);

    QJsonObject exam = exams.at(examIndex).toObject();
    exam.insert(QStringLiteral("status"), QStringLiteral("1"));
    exam.insert(QStringLiteral("examroom"), placeName);
    exam.insert(QStringLiteral("examtime"), examtime);
    exam.remove(QStringLiteral("score"));
    exams.replace(examIndex, exam);
    return Reply::answer(QStringLiteral("1"), QStringLiteral("预约成功"));
}

Reply DemoExams::exams(const Request& request, const QDate& today)
{
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), examsOf(text(request.params(), "uid"), today));
}

}  // namespace standin
