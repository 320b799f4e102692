#include "standin/DemoRatings.h"

#include <QFile>
#include <QJsonDocument>

namespace standin {

const QStringList DemoRatings::kRatedSchoolCodes = {QStringLiteral("JX028010"), QStringLiteral("JX028003"),
                                                    QStringLiteral("JX028005")};
const QString DemoRatings::kSchoolRatedFirst = QStringLiteral("JX028003");

namespace {

QString text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

QJsonArray fixtureRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("datas")).toArray();
}

// The subjects as a complaint names them ("zt").
const QStringList kSubjectNames = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")};

Reply refused(const QString& message)
{
    return Reply::answer(QStringLiteral("0"), message);
}

Reply accepted(const QJsonArray& datas = {}, const QString& message = QString())
{
    return Reply::answer(QStringLiteral("1"), message, datas);
}

// Every level is a whole number from 1 to 5.
bool levelsValid(const QJsonObject& params, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        bool ok = false;
        const int level = text(params, key).toInt(&ok);
        if (!ok || level < 1 || level > 5)
            return false;
    }
    return true;
}

}  // namespace

DemoRatings::DemoRatings(const QJsonArray& schools, const QString& fixturesDir, Clock now,
                         std::shared_ptr<DemoExams> exams)
    : schools_(schools),
      startExamComplaints_(fixtureRecords(fixturesDir + QStringLiteral("/KRQM30130.json"))),
      startSchoolComplaints_(fixtureRecords(fixturesDir + QStringLiteral("/KRQM30135.json"))),
      now_(std::move(now)),
      exams_(std::move(exams))
{
}

void DemoRatings::install(ServiceStandin& standin, const QJsonArray& schools, const QString& fixturesDir)
{
    ServiceStandin* server = &standin;
    auto demo = std::make_shared<DemoRatings>(
        schools, fixturesDir, [server] { return QDateTime(server->today(), QTime::currentTime()); },
        DemoExams::of(standin));
    // The start complaints are dated from the stand-in's today.
    const auto dated = [server](Reply reply) {
        reply.body = server->expand(reply.body);
        return reply;
    };
    standin.setHandler(QStringLiteral("KRQM30110"),
                       [demo, server](const Request& r) { return demo->schools(r, server->rootUrl()); });
    standin.setHandler(QStringLiteral("KRQM30115"), [demo](const Request& r) { return demo->schoolRating(r); });
    standin.setHandler(QStringLiteral("KRQM30120"), [demo](const Request& r) { return demo->rateSchool(r); });
    standin.setHandler(QStringLiteral("KRQM3087"), [demo](const Request& r) { return demo->examRating(r); });
    standin.setHandler(QStringLiteral("KRQM3086"), [demo](const Request& r) { return demo->rateExam(r); });
    standin.setHandler(QStringLiteral("KRQM30130"),
                       [demo, dated](const Request& r) { return dated(demo->examComplaints(r)); });
    standin.setHandler(QStringLiteral("KRQM30135"),
                       [demo, dated](const Request& r) { return dated(demo->schoolComplaints(r)); });
    standin.setHandler(QStringLiteral("KRQM3089"), [demo](const Request& r) { return demo->complainAboutExam(r); });
    standin.setHandler(QStringLiteral("KRQM30125"), [demo](const Request& r) { return demo->complainAboutSchool(r); });
}

DemoRatings::Learner& DemoRatings::learner(const QString& uid)
{
    auto found = learners_.find(uid);
    if (found != learners_.end())
        return *found;
    Learner fresh;
    fresh.schoolRatings.insert(kSchoolRatedFirst,
                               QJsonObject{{"skill", "4"}, {"environment", "5"}, {"car", "3"}, {"service", "4"}});
    fresh.examRatings.insert(uid + QStringLiteral("-1"),
                             QJsonObject{{"roomstar", "4"},
                                         {"examinerstar", "5"},
                                         {"saferstar", "0"},
                                         {"commnet", "考场指引清楚，叫号有序，考官讲解耐心，机考系统运行流畅。"}});
    fresh.examComplaints = startExamComplaints_;
    fresh.schoolComplaints = startSchoolComplaints_;
    return *learners_.insert(uid, fresh);
}

QString DemoRatings::nextId()
{
    return QString::number(++lastId_);
}

Reply DemoRatings::schools(const Request& request, const QString& rootUrl) const
{
    if (text(request.params(), "uid").isEmpty())
        return refused(QStringLiteral("请先登录"));
    QJsonArray datas;
    for (const QString& code : kRatedSchoolCodes) {
        for (const QJsonValue& value : schools_) {
            QJsonObject record = value.toObject();
            if (text(record, "schoolcode") != code)
                continue;
            record.insert(QStringLiteral("studentnum"), text(record, "trainnum"));
            record.insert(QStringLiteral("imgpath"), text(record, "imgpath").replace(QStringLiteral("${ROOT}"), rootUrl));
            datas.append(record);
        }
    }
    return accepted(datas);
}

Reply DemoRatings::schoolRating(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    const auto rating = learner(uid).schoolRatings.constFind(text(params, "commentschoolcode"));
    return accepted(rating == learner(uid).schoolRatings.constEnd() ? QJsonArray() : QJsonArray{*rating});
}

Reply DemoRatings::rateSchool(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    const QString school = text(params, "commentschoolcode");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    if (school.isEmpty() || !levelsValid(params, {"skill", "environment", "car", "service"}))
        return refused(QStringLiteral("评价内容不完整"));
    Learner& who = learner(uid);
    if (who.schoolRatings.contains(school))
        return refused(QStringLiteral("您已评价过该驾校"));
    QJsonObject rating;
    for (const char* key : {"skill", "environment", "car", "service", "comment"})
        rating.insert(QLatin1String(key), text(params, key));
    who.schoolRatings.insert(school, rating);
    return accepted();
}

Reply DemoRatings::examRating(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    const auto rating = learner(uid).examRatings.constFind(text(params, "examid"));
    return accepted(rating == learner(uid).examRatings.constEnd() ? QJsonArray() : QJsonArray{*rating});
}

Reply DemoRatings::rateExam(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    const QString exam = text(params, "examid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    const QString safer = text(params, "saferstar");
    const bool saferValid = safer == QStringLiteral("0") || levelsValid(params, {"saferstar"});
    if (exam.isEmpty() || !levelsValid(params, {"roomstar", "examinerstar"}) || !saferValid
        || text(params, "commnet").isEmpty())
        return refused(QStringLiteral("评价内容不完整"));
    Learner& who = learner(uid);
    if (who.examRatings.contains(exam))
        return refused(QStringLiteral("您已评价过该考试"));
    QJsonObject rating;
    for (const char* key : {"roomstar", "examinerstar", "saferstar", "commnet"})
        rating.insert(QLatin1String(key), text(params, key));
    who.examRatings.insert(exam, rating);
    return accepted();
}

QJsonArray DemoRatings::examComplaintsOf(const QString& uid)
{
    const QDate today = now_().date();
    QJsonArray complaints;
    for (const QJsonValue& value : learner(uid).examComplaints) {
        QJsonObject complaint = value.toObject();
        const int subject = int(kSubjectNames.indexOf(text(complaint, "zt"))) + 1;
        const QJsonObject exam = exams_->exam(uid, QStringLiteral("%1-%2").arg(uid).arg(subject), today);
        const QString examtime = text(exam, "examtime");
        if (!examtime.isEmpty()) {
            complaint.insert(QStringLiteral("ksrq"), examtime.left(10));
            complaint.insert(QStringLiteral("examgroundname"), text(exam, "examroom"));
            complaint.insert(QStringLiteral("examgroundcode"), text(exam, "examroomid"));
        }
        complaints.append(complaint);
    }
    return complaints;
}

Reply DemoRatings::examComplaints(const Request& request)
{
    const QString uid = text(request.params(), "uid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    return accepted(examComplaintsOf(uid));
}

Reply DemoRatings::schoolComplaints(const Request& request)
{
    const QString uid = text(request.params(), "uid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    return accepted(learner(uid).schoolComplaints);
}

Reply DemoRatings::complainAboutExam(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    if (text(params, "complaint_desc").isEmpty())
        return refused(QStringLiteral("请输入投诉内容"));
    const QString exam = text(params, "examid");
    const QDateTime now = now_();
    // The demo exam ids end in the subject ("<uid>-<subject>").
    const QString subject = exam.section(QLatin1Char('-'), -1);
    const int index = subject.toInt() - 1;
    learner(uid).examComplaints.append(QJsonObject{
        {"id", nextId()},
        {"complaint_desc", text(params, "complaint_desc")},
        {"complaint_time", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {"examgroundcode", ""},
        {"examgroundname", ""},
        {"kscx", "C1"},
        {"ksrq", ""},
        {"studentname", text(params, "complaint_user")},
        {"ykrq", ""},
        {"zt", index >= 0 && index < kSubjectNames.size() ? kSubjectNames.at(index) : QString()},
    });
    return accepted({}, QStringLiteral("投诉成功"));
}

Reply DemoRatings::complainAboutSchool(const Request& request)
{
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    if (uid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    if (text(params, "complaint_desc").isEmpty())
        return refused(QStringLiteral("请输入投诉内容"));
    learner(uid).schoolComplaints.append(QJsonObject{
        {"id", nextId()},
        {"content", text(params, "complaint_desc")},
        {"createtime", now_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {"schoolid", text(params, "schoolcode")},
        {"schoolname", text(params, "schoolname")},
        {"status", "0"},
    });
    return accepted({}, QStringLiteral("投诉成功"));
}

}  // namespace standin
