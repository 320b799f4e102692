#include "standin/DemoExams.h"

#include "standin/DemoSchools.h"

#include <QFile>
#include <QJsonDocument>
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

DemoExams::DemoExams(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray timeSlots = demo.value(QStringLiteral("slots")).toArray();
    for (const QJsonValue& value : demo.value(QStringLiteral("places")).toArray()) {
        QJsonObject place = value.toObject();
        const QString roomId = text(place, "examroomid");
        const int planCount = place.take(QStringLiteral("plancount")).toInt();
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
    startExams_ = demo.value(QStringLiteral("exams")).toArray();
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

Reply DemoExams::placeList(const Request& request, const QString& rootUrl) const
{
    return DemoSchools::regionPage(request, places_, rootUrl,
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

Reply DemoExams::plans(const Request& request, const QDate& today) const
{
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), plansOf(text(request.params(), "examroomid"), today));
}

QJsonArray& DemoExams::keptExams(const QString& uid)
{
    auto found = exams_.find(uid);
    if (found != exams_.end())
        return *found;
    QJsonArray exams;
    for (const QJsonValue& value : startExams_) {
        QJsonObject exam = value.toObject();
        exam.insert(QStringLiteral("examorderid"), QStringLiteral("%1-%2").arg(uid, text(exam, "subject")));
        exams.append(exam);
    }
    return *exams_.insert(uid, exams);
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
        return Reply::answer(QStringLiteral("0"), QStringLiteral("该考试计划不存在"));

    QJsonArray& exams = keptExams(text(params, "uid"));
    qsizetype examIndex = -1;
    for (qsizetype i = 0; i < exams.size() && examIndex < 0; ++i)
        if (text(exams.at(i).toObject(), "status") == QStringLiteral("0"))
            examIndex = i;
    if (examIndex < 0)
        return Reply::answer(QStringLiteral("0"), QStringLiteral("没有可以预约的科目"));

    QJsonObject plan = plans->at(planIndex).toObject();
    plan.insert(QStringLiteral("alreadycount"), QString::number(text(plan, "alreadycount").toInt() + 1));
    plans->replace(planIndex, plan);

    QJsonObject exam = exams.at(examIndex).toObject();
    exam.insert(QStringLiteral("status"), QStringLiteral("1"));
    exam.insert(QStringLiteral("examroom"), placeName);
    exam.insert(QStringLiteral("examtime"), text(dated(plan, today), "examtime"));
    exam.remove(QStringLiteral("score"));
    exams.replace(examIndex, exam);
    return Reply::answer(QStringLiteral("1"), QStringLiteral("预约成功"));
}

Reply DemoExams::exams(const Request& request, const QDate& today)
{
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), examsOf(text(request.params(), "uid"), today));
}

}  // namespace standin
