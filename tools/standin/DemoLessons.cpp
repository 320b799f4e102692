#include "standin/DemoLessons.h"

#include "standin/DemoHistory.h"
#include "standin/DemoSchools.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>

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

quint32 seedOf(const QString& key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    return quint32(quint8(hash[0])) | quint32(quint8(hash[1])) << 8 | quint32(quint8(hash[2])) << 16
        | quint32(quint8(hash[3])) << 24;
}

// A small number that stays the same for the same coach and day.
int pick(const QString& coachid, const QDate& day, int range)
{
    return int(seedOf(coachid + day.toString(Qt::ISODate)) % quint32(range));
}

// The pools the made schools draw from. The pictures: 1, 2, 4 and 5 show a man, 3 and 6 a
// woman.
const QStringList kSurnames = QStringLiteral("王 李 张 刘 陈 杨 黄 赵 周 吴 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 "
                                             "许 韩 冯 邓 曹 彭 曾 肖 田 董 袁 潘 蒋 蔡 余 杜 叶 程 苏 魏 吕 丁 任 沈 姚")
                                  .split(QLatin1Char(' '));
const QStringList kMaleNames = QStringLiteral("建华 志强 国平 海涛 永军 德明 春林 小兵 伟 勇 刚 斌 波 鹏 磊 军 杰 超 明 "
                                              "涛 文斌 红兵 晓东 光明")
                                   .split(QLatin1Char(' '));
const QStringList kFemaleNames =
    QStringLiteral("丽 静 敏 燕 琳 芳 婷 雪梅 红 霞 玉兰 晓燕 秀英 佳 慧").split(QLatin1Char(' '));
const int kMalePictures[] = {1, 2, 4, 5};
const int kFemalePictures[] = {3, 6};
const QStringList kPrices = {QStringLiteral("80"),  QStringLiteral("85.5"), QStringLiteral("90"),
                             QStringLiteral("95.5"), QStringLiteral("100"),  QStringLiteral("105"),
                             QStringLiteral("110"), QStringLiteral("120"),  QStringLiteral("130")};
const QStringList kExtraTypes = {QStringLiteral("VIP班"), QStringLiteral("周末班"), QStringLiteral("夜间班"),
                                 QStringLiteral("速成班"), QStringLiteral("陪练班")};
const QStringList kManners = {
    QStringLiteral("教学耐心细致，善于发现学员的问题并及时纠正。"),
    QStringLiteral("讲解清楚，注重安全文明驾驶习惯的养成。"),
    QStringLiteral("带教风格严格，练车时间安排紧凑，适合想尽快拿证的学员。"),
    QStringLiteral("性格开朗，练车气氛轻松，紧张的学员也能很快放松下来。"),
    QStringLiteral("每次练车前会先讲清本次的目标，练完再逐项点评。"),
};
struct Comment {
    const char* sender;
    const char* comment;
    int mark;
};
const Comment kComments[] = {
    {"王小明", "教练很耐心，讲解很清楚，第一次考就过了！", 5},
    {"刘洋", "态度不错，就是练车时间有点少。", 3},
    {"陈思", "每次都会说清楚哪里做得不对，下次怎么改，推荐给大家。", 5},
    {"张伟", "迟到了半个小时，也没有解释。", 2},
    {"李娜", "还行吧。", 3},
    {"赵磊", "非常专业！路线讲得很细，灯光操作也反复练了好几遍。", 4},
    {"孙悦", "车况很好，教练讲得明白，练车很踏实。", 4},
    {"周杰", "有点凶，不过确实教得好。", 4},
};

QString subjectsText(const QJsonArray& subjects)
{
    if (subjects.size() == 2)
        return QStringLiteral("科目二和科目三");
    return subjects.first().toString() == QStringLiteral("2") ? QStringLiteral("科目二") : QStringLiteral("科目三");
}

}  // namespace

DemoLessons::DemoLessons(const QJsonObject& data, const QJsonArray& schools, std::shared_ptr<DemoBookings> bookings)
    : data_(data)
    , bookings_(std::move(bookings))
{
    for (const QJsonValue& value : schoolLessons(data, schools)) {
        const QJsonObject record = value.toObject();
        schools_.insert(text(record, "schoolcode"), record);
        for (const QJsonValue& c : record.value(QLatin1String("coaches")).toArray())
            coachSchool_.insert(text(c.toObject(), "coachid"), text(record, "schoolcode"));
    }
}

QJsonObject DemoLessons::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void DemoLessons::install(ServiceStandin& standin, const QJsonObject& data)
{
    auto demo = std::make_shared<DemoLessons>(data, DemoSchools::load(), DemoBookings::of(standin));
    ServiceStandin* server = &standin;
    const auto expanded = [server](Reply reply) {
        reply.body = server->expand(reply.body);
        return reply;
    };
    standin.setHandler(QStringLiteral("KRQM3015"), [demo](const Request& r) { return demo->trainTypes(r); });
    standin.setHandler(QStringLiteral("KRQM3020"), [demo, expanded](const Request& r) { return expanded(demo->coaches(r)); });
    standin.setHandler(QStringLiteral("KRQM3025"),
                       [demo, expanded](const Request& r) { return expanded(demo->teacherDetail(r)); });
    standin.setHandler(QStringLiteral("KRQM3035"), [demo, server, expanded](const Request& r) {
        return expanded(demo->timetable(r, server->now()));
    });
    standin.setHandler(QStringLiteral("KRQM3040"),
                       [demo, server](const Request& r) { return demo->book(r, server->now()); });
}

QJsonArray DemoLessons::schoolLessons(const QJsonObject& data, const QJsonArray& schools)
{
    QJsonArray all = data.value(QLatin1String("schools")).toArray();
    QSet<QString> known;
    for (const QJsonValue& value : all)
        known.insert(text(value.toObject(), "schoolcode"));
    for (const QJsonValue& value : schools)
        if (!known.contains(text(value.toObject(), "schoolcode")))
            all.append(madeLessons(value.toObject()));
    return all;
}

QJsonObject DemoLessons::lessonsOf(const QJsonObject& data, const QJsonObject& school)
{
    for (const QJsonValue& value : data.value(QLatin1String("schools")).toArray())
        if (text(value.toObject(), "schoolcode") == text(school, "schoolcode"))
            return value.toObject();
    return madeLessons(school);
}

QJsonObject DemoLessons::madeLessons(const QJsonObject& school)
{
    const QString code = text(school, "schoolcode");
    const QString name = text(school, "schoolname");
    const QString number = code.right(3);  // "JX028017" -> "017"
    QRandomGenerator random(seedOf(code));

    // 普通班 and two or three of the others, in the pool's order.
    QJsonArray types{QJsonObject{{"typeid", number + QStringLiteral("1")}, {"typename", QStringLiteral("普通班")}}};
    QList<int> extra{0, 1, 2, 3, 4};
    const int extraCount = 2 + random.bounded(2);
    while (extra.size() > extraCount)
        extra.removeAt(random.bounded(int(extra.size())));
    for (int index : extra)
        types.append(QJsonObject{{"typeid", number + QString::number(index + 2)}, {"typename", kExtraTypes.at(index)}});

    QJsonArray coaches;
    QSet<QString> names;
    const int coachCount = 5 + random.bounded(4);
    for (int i = 0; i < coachCount; ++i) {
        const bool woman = random.bounded(4) == 0;
        QString coachName;
        do {
            coachName = kSurnames.at(random.bounded(int(kSurnames.size())))
                + (woman ? kFemaleNames.at(random.bounded(int(kFemaleNames.size())))
                         : kMaleNames.at(random.bounded(int(kMaleNames.size()))));
        } while (names.contains(coachName));
        names.insert(coachName);
        const int picture = woman ? kFemalePictures[random.bounded(2)] : kMalePictures[random.bounded(4)];
        // Every third coach teaches both subjects, the others one each in turn.
        const QJsonArray subjects = i % 3 == 0 ? QJsonArray{"2", "3"}
                                               : QJsonArray{i % 3 == 1 ? QStringLiteral("2") : QStringLiteral("3")};
        const int years = 3 + random.bounded(18);
        QJsonArray comments;
        const int commentCount = 2 + random.bounded(3);
        int daysAgo = 0;
        for (int k = 0, first = random.bounded(int(std::size(kComments))); k < commentCount; ++k) {
            const Comment& c = kComments[(first + k) % std::size(kComments)];
            daysAgo += 1 + random.bounded(6);
            const QString mark = QString::number(c.mark);
            comments.append(QJsonObject{
                {"sendername", QString::fromUtf8(c.sender)},
                {"datetime", QStringLiteral("${DAY-%1} %2:%3")
                                 .arg(daysAgo)
                                 .arg(8 + random.bounded(11), 2, 10, QLatin1Char('0'))
                                 .arg(random.bounded(60), 2, 10, QLatin1Char('0'))},
                {"comment", QString::fromUtf8(c.comment)},
                {"attitude", mark},
                {"health", mark},
                {"skill", mark}});
        }
        coaches.append(QJsonObject{
            {"coachid", QStringLiteral("JL%1%2").arg(number).arg(i + 1, 2, 10, QLatin1Char('0'))},
            {"coachname", coachName},
            {"coachsex", woman ? QStringLiteral("女") : QStringLiteral("男")},
            {"coachstar", QString::number(3 + random.bounded(3))},
            {"mobile", QStringLiteral("13928%1%2%3").arg(number).arg(i + 1, 2, 10, QLatin1Char('0')).arg(random.bounded(10))},
            {"teachage", QString::number(years)},
            {"school", name},
            {"coachimg", QStringLiteral("${ROOT}/images/coach_avatar_%1.png").arg(picture)},
            {"price", kPrices.at(random.bounded(int(kPrices.size())))},
            {"subjects", subjects},
            {"description", QStringLiteral("%1驾校教练，教龄%2年，主教%3。\n%4")
                                .arg(text(school, "county"))
                                .arg(years)
                                .arg(subjectsText(subjects), kManners.at(random.bounded(int(kManners.size()))))},
            {"comments", comments}});
    }
    return QJsonObject{{"schoolcode", code}, {"schoolname", name}, {"traintypes", types}, {"coaches", coaches}};
}

QJsonObject DemoLessons::school(const QString& schoolcode) const
{
    return schools_.value(schoolcode);
}

QJsonObject DemoLessons::coach(const QString& coachid) const
{
    for (const QJsonValue& c : school(coachSchool_.value(coachid)).value(QLatin1String("coaches")).toArray())
        if (text(c.toObject(), "coachid") == coachid)
            return c.toObject();
    return {};
}

Reply DemoLessons::trainTypes(const Request& request) const
{
    const QJsonObject params = request.params();
    const QJsonObject found = school(text(params, "schoolcode"));
    if (found.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("驾校不存在"));
    // The learner's own bookings of the run first, one row per coach.
    QJsonArray recent;
    QSet<QString> coachesSeen;
    for (const DemoBooking& b : bookings_->ofLearner(text(params, "uid"))) {
        if (coachesSeen.contains(b.coachid))
            continue;
        coachesSeen.insert(b.coachid);
        recent.append(QJsonObject{{"coachid", b.coachid},
                                  {"coachname", b.coachname},
                                  {"ordertypeid", b.typeId},
                                  {"ordertypename", b.typeName},
                                  {"schoolcode", b.schoolcode},
                                  {"schoolname", b.schoolname},
                                  {"subject", b.subject}});
    }
    // The file's recent bookings are the demo learner's.
    const QJsonArray earlier = text(params, "uid") == DemoHistory::kLearner
        ? data_.value(QLatin1String("orderhistory")).toArray()
        : QJsonArray();
    for (const QJsonValue& value : earlier)
        if (!coachesSeen.contains(text(value.toObject(), "coachid")))
            recent.append(value);
    const QJsonObject record{{QStringLiteral("traintypes"), found.value(QLatin1String("traintypes")).toArray()},
                             {QStringLiteral("orderhistory"), recent}};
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
    const QDate last = calendarEnd(today);
    const QDate tomorrow = today.addDays(1);
    QJsonArray workdates;
    // Every day of the calendar's weeks from today, then one day after them.
    for (QDate day = today; day <= last.addDays(1); day = day.addDays(1)) {
        QJsonArray duties = dutiesOf(c, day);
        // Tomorrow ends with an evening class.
        if (day == tomorrow)
            duties.append(QJsonObject{
                {QStringLiteral("dutyid"),
                 QStringLiteral("%1-%2-5").arg(text(c, "coachid"), day.toString(QStringLiteral("yyyyMMdd")))},
                {QStringLiteral("starttime"), QStringLiteral("18:00")},
                {QStringLiteral("endtime"), QStringLiteral("20:00")},
                {QStringLiteral("price"), c.value(QLatin1String("price"))}});
        workdates.append(QJsonObject{{QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                                     {QStringLiteral("subject"), subject},
                                     {QStringLiteral("duties"), duties}});
    }
    return workdates;
}

bool DemoLessons::hasBegun(const QDate& day, const QString& starttime, const QDateTime& now)
{
    // "HH:mm" texts compare as times.
    return day < now.date() || (day == now.date() && starttime <= now.time().toString(QStringLiteral("HH:mm")));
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

Reply DemoLessons::timetable(const Request& request, const QDateTime& now)
{
    const QDate today = now.date();
    const QJsonObject params = request.params();
    const QJsonObject c = coach(params.value(QLatin1String("coachid")).toString());
    if (c.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("教练不存在"));
    QString subject = params.value(QLatin1String("subject")).toString();
    if (subject.isEmpty())
        subject = c.value(QLatin1String("subjects")).toArray().first().toString();
    opened_.insert(text(params, "uid") + QLatin1Char('\n') + text(c, "coachid"), {subject, text(params, "ordertype")});

    QJsonObject record;
    for (const char* key : {"coachid", "coachname", "coachsex", "coachstar", "mobile", "coachimg", "teachage"})
        record.insert(QLatin1String(key), c.value(QLatin1String(key)));
    QJsonArray workdates;
    for (const QJsonValue& value : workdatesOf(c, subject, today)) {
        QJsonObject workdate = value.toObject();
        const QDate day = QDate::fromString(text(workdate, "date"), QStringLiteral("yyyy-MM-dd"));
        QJsonArray free;
        for (const QJsonValue& duty : workdate.value(QLatin1String("duties")).toArray()) {
            const QJsonObject d = duty.toObject();
            if (!hasBegun(day, text(d, "starttime"), now) && !bookings_->isTaken(text(d, "dutyid"))
                && !bookings_->coachBusy(text(c, "coachid"), day, text(d, "starttime"), text(d, "endtime"), today))
                free.append(d);
        }
        if (free.isEmpty())
            continue;
        workdate.insert(QStringLiteral("duties"), free);
        workdates.append(workdate);
    }
    record.insert(QStringLiteral("workdates"), workdates);
    return Reply::answer(QStringLiteral("1"), QString(), QJsonArray{record});
}

Reply DemoLessons::book(const Request& request, const QDateTime& now)
{
    const QDate today = now.date();
    const QJsonObject params = request.params();
    const QString uid = text(params, "uid");
    const QString dutyid = text(params, "dutyid");
    // "<coachid>-<yyyyMMdd>-<n>"
    const QStringList parts = dutyid.split(QLatin1Char('-'));
    const QJsonObject c = parts.size() == 3 ? coach(parts[0]) : QJsonObject();
    QDate day;
    QJsonObject duty;
    for (const QJsonValue& date : c.isEmpty() ? QJsonArray() : workdatesOf(c, QString(), today))
        for (const QJsonValue& d : date.toObject().value(QLatin1String("duties")).toArray())
            if (text(d.toObject(), "dutyid") == dutyid) {
                duty = d.toObject();
                day = QDate::fromString(text(date.toObject(), "date"), QStringLiteral("yyyy-MM-dd"));
            }
    if (duty.isEmpty())
        return Reply::answer(QStringLiteral("0"), kUnknownClass);
    if (uid.isEmpty())
        return Reply::answer(QStringLiteral("0"), QStringLiteral("请先登录"));
    const QString start = text(duty, "starttime");
    const QString end = text(duty, "endtime");
    if (hasBegun(day, start, now))
        return Reply::answer(QStringLiteral("0"), kBegun);
    if (bookings_->isTaken(dutyid) || bookings_->coachBusy(parts[0], day, start, end, today))
        return Reply::answer(QStringLiteral("0"), kTaken);
    if (bookings_->learnerBusy(uid, day, start, end, today))
        return Reply::answer(QStringLiteral("0"), kLearnerBusy);

    const QJsonObject found = school(coachSchool_.value(parts[0]));
    const QJsonArray types = found.value(QLatin1String("traintypes")).toArray();
    const auto opened = opened_.value(uid + QLatin1Char('\n') + parts[0]);
    QJsonObject type = types.isEmpty() ? QJsonObject() : types.first().toObject();
    for (const QJsonValue& t : types)
        if (text(t.toObject(), "typeid") == opened.second)
            type = t.toObject();
    DemoBooking booking;
    booking.uid = uid;
    booking.dutyid = dutyid;
    booking.coachid = parts[0];
    booking.coachname = text(c, "coachname");
    booking.coachmobile = text(c, "mobile");
    booking.schoolcode = text(found, "schoolcode");
    booking.schoolname = text(found, "schoolname");
    booking.date = day;
    booking.starttime = start;
    booking.endtime = end;
    booking.subject = opened.first.isEmpty() ? c.value(QLatin1String("subjects")).toArray().first().toString()
                                             : opened.first;
    booking.price = text(duty, "price");
    booking.typeId = text(type, "typeid");
    booking.typeName = text(type, "typename");
    bookings_->add(booking);
    return Reply::answer(QStringLiteral("1"), QStringLiteral("预约成功"));
}

}  // namespace standin
