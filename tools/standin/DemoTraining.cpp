#include "standin/DemoTraining.h"

#include <QFile>
#include <QJsonDocument>
#include <memory>

namespace standin {

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

}  // namespace

DemoTraining::DemoTraining(const QJsonObject& data) : data_(data) {}

QJsonObject DemoTraining::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoTraining::install(ServiceStandin& standin, const QJsonObject& data)
{
    auto training = std::make_shared<const DemoTraining>(data);
    standin.setHandler(QStringLiteral("KRQM3070"), [training](const Request& request) { return training->hours(request); });
    standin.setHandler(QStringLiteral("KRQM3075"),
                       [training](const Request& request) { return training->schools(request); });
    standin.setHandler(QStringLiteral("KRQM3080"),
                       [training](const Request& request) { return training->coaches(request); });
}

bool DemoTraining::isLearner(const Request& request) const
{
    const QString uid = text(request.params(), "uid");
    return !uid.isEmpty() && uid == text(data_, "uid");
}

QJsonArray DemoTraining::schoolsOf(const QString& subject) const
{
    return data_.value(QStringLiteral("records")).toObject().value(subject).toArray();
}

Reply DemoTraining::hours(const Request& request) const
{
    return Reply::answer(QStringLiteral("1"), QString(),
                         isLearner(request) ? data_.value(QStringLiteral("subjects")).toArray() : QJsonArray());
}

Reply DemoTraining::schools(const Request& request) const
{
    QJsonArray answer;
    if (isLearner(request)) {
        for (const QJsonValue& value : schoolsOf(text(request.params(), "subject"))) {
            const QJsonObject school = value.toObject();
            int minutes = 0;
            double fees = 0;
            for (const QJsonValue& coach : school.value(QStringLiteral("coaches")).toArray()) {
                minutes += text(coach.toObject(), "traintime").toInt();
                fees += text(coach.toObject(), "trainexpense").toDouble();
            }
            answer.append(QJsonObject{{"schoolcode", text(school, "schoolcode")},
                                      {"schoolname", text(school, "schoolname")},
                                      {"traintime", QString::number(minutes)},
                                      {"trainexpense", QString::number(fees)}});
        }
    }
    return Reply::answer(QStringLiteral("1"), QString(), answer);
}

Reply DemoTraining::coaches(const Request& request) const
{
    const QString code = text(request.params(), "trainschoolcode");
    if (isLearner(request))
        for (const QJsonValue& value : schoolsOf(text(request.params(), "subject")))
            if (text(value.toObject(), "schoolcode") == code)
                return Reply::answer(QStringLiteral("1"), QString(),
                                     value.toObject().value(QStringLiteral("coaches")).toArray());
    return Reply::answer(QStringLiteral("1"), QString());
}

}  // namespace standin
