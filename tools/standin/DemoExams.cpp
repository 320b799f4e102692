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

}  // namespace

DemoExams::DemoExams(const QDate& today, const QString& path)
    : today_(today)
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
                {QStringLiteral("examtime"),
                 dateTime(today_.addDays(timeSlot.value(QStringLiteral("day")).toInt()), text(timeSlot, "time"))},
                {QStringLiteral("examineecount"), timeSlot.value(QStringLiteral("examineecount"))},
                {QStringLiteral("alreadycount"), timeSlot.value(QStringLiteral("alreadycount"))},
            });
        }
        plans_.insert(roomId, plans);
        places_.append(place);
    }
    startExams_ = demo.value(QStringLiteral("exams")).toArray();
}

void DemoExams::install(ServiceStandin& standin, const QDate& today)
{
    auto demo = std::make_shared<DemoExams>(today);
    ServiceStandin* server = &standin;
    standin.setHandler(QStringLiteral("KRQM3090"), [demo, server](const Request& request) {
        return demo->placeList(request, server->rootUrl());
    });
    standin.setHandler(QStringLiteral("KRQM3095"), [demo](const Request& request) { return demo->plans(request); });
    standin.setHandler(QStringLiteral("KRQM30100"), [demo](const Request& request) { return demo->book(request); });
    standin.setHandler(QStringLiteral("KRQM3085"), [demo](const Request& request) { return demo->exams(request); });
}

Reply DemoExams::placeList(const Request& request, const QString& rootUrl) const
{
    return DemoSchools::regionPage(request, places_, rootUrl,
                                   {{1, QStringLiteral("studentnum")}, {2, QStringLiteral("passrate")}});
}

Reply DemoExams::plans(const Request& request) const
{
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), plans_.value(text(request.params(), "examroomid")));
}

QJsonArray& DemoExams::examsOf(const QString& uid)
{
    auto found = exams_.find(uid);
    if (found != exams_.end())
        return *found;
    QJsonArray exams;
    for (const QJsonValue& value : startExams_) {
        QJsonObject exam = value.toObject();
        exam.insert(QStringLiteral("examorderid"), QStringLiteral("%1-%2").arg(uid, text(exam, "subject")));
        if (exam.contains(QStringLiteral("day"))) {
            const QJsonValue day = exam.take(QStringLiteral("day"));
            exam.insert(QStringLiteral("examtime"), dateTime(today_.addDays(day.toInt()), text(exam, "time")));
        }
        exam.remove(QStringLiteral("time"));
        exams.append(exam);
    }
    return *exams_.insert(uid, exams);
}

Reply DemoExams::book(const Request& request)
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

    QJsonArray& exams = examsOf(text(params, "uid"));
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
    exam.insert(QStringLiteral("examtime"), text(plan, "examtime"));
    exam.remove(QStringLiteral("score"));
    exams.replace(examIndex, exam);
    return Reply::answer(QStringLiteral("1"), QStringLiteral("预约成功"));
}

Reply DemoExams::exams(const Request& request)
{
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), examsOf(text(request.params(), "uid")));
}

}  // namespace standin
