#include "standin/DemoSchoolPages.h"

#include "standin/DemoLessons.h"

namespace standin {

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QString escaped(const QString& value)
{
    return value.toHtmlEscaped();
}

}  // namespace

void DemoSchoolPages::install(ServiceStandin& standin, const QJsonArray& schools)
{
    ServiceStandin* server = &standin;
    standin.setHandler(QStringLiteral("KRQM3031"),
                       [schools](const Request& request) { return schoolPage(request, schools); });
    standin.setHandler(QStringLiteral("KRQM3032"), [server, schools](const Request& request) {
        return search(request, schools, server->rootUrl());
    });
}

QString DemoSchoolPages::introduction(const QJsonObject& school, const QJsonArray& traintypes)
{
    // Prices and class sizes follow the school's level, so each school reads a little
    // differently.
    const int level = text(school, "level").toInt();
    const int base = 3600 + 200 * level;
    const int hours = text(school, "traintime").toInt();
    const QString name = escaped(text(school, "schoolname"));
    const QString county = escaped(text(school, "county"));
    QString html;
    html += QStringLiteral("<html><head><title>%1</title></head><body>").arg(name);
    html += QStringLiteral("<h3>%1简介</h3>").arg(name);
    html += QStringLiteral("<p>%1位于%2，已培训学员%3人，教练车辆齐全，学车流程透明。</p>")
                .arg(name, county, escaped(text(school, "trainnum")));
    html += QStringLiteral("<h4>班型与价格</h4><table border=\"1\" cellpadding=\"4\">"
                           "<tr><th>班型</th><th>车型</th><th>价格</th><th>学时</th></tr>");
    // What each training type costs above the school's base price, its car and extra hours.
    const struct {
        const char* name;
        const char* car;
        int extra;
        int hours;
    } kinds[] = {{"普通班", "C1手动挡", 0, 0},    {"周末班", "C1手动挡", 400, 0}, {"夜间班", "C1手动挡", 300, 0},
                 {"VIP班", "C2自动挡", 1500, 8}, {"速成班", "C1手动挡", 1000, 4}, {"陪练班", "C1手动挡", 800, 10}};
    for (const QJsonValue& value : traintypes) {
        const QString type = text(value.toObject(), "typename");
        int extra = 0, more = 0;
        QString car = QStringLiteral("C1手动挡");
        for (const auto& kind : kinds)
            if (type == QString::fromUtf8(kind.name)) {
                extra = kind.extra;
                more = kind.hours;
                car = QString::fromUtf8(kind.car);
            }
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3元</td><td>%4学时</td></tr>")
                    .arg(escaped(type), car)
                    .arg(base + extra)
                    .arg(hours + more);
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h4>训练场</h4><p>%1，场内设倒车入库、坡道、侧方停车、直角转弯和曲线行驶五项练习区。</p>")
                .arg(escaped(text(school, "address")));
    html += QStringLiteral("<h4>营业时间</h4><p>周一至周五 08:00-18:00，周六周日 08:30-17:30。</p>");
    // The number as a link, as introductions often give it.
    const QString phone = text(school, "phone");
    html += QStringLiteral("<p>咨询电话：<a href=\"tel:%1\">%2</a></p>")
                .arg(escaped(QString(phone).remove(QLatin1Char(' '))), escaped(phone));
    html += QStringLiteral("</body></html>");
    return html;
}

Reply DemoSchoolPages::schoolPage(const Request& request, const QJsonArray& schools)
{
    const QString code = text(request.params(), "schoolcode");
    for (const QJsonValue& value : schools) {
        const QJsonObject school = value.toObject();
        if (code.isEmpty() || text(school, "schoolcode") != code)
            continue;
        const QJsonObject lessons = DemoLessons::lessonsOf(DemoLessons::load(), school);
        return Reply::answer(QStringLiteral("1"), QStringLiteral(""),
                             QJsonArray{introduction(school, lessons.value(QStringLiteral("traintypes")).toArray())});
    }
    return Reply::answer(QStringLiteral("0"), QStringLiteral("没有该驾校的介绍"));
}

Reply DemoSchoolPages::search(const Request& request, const QJsonArray& schools, const QString& rootUrl)
{
    const QJsonObject params = request.params();
    const QString key = text(params, "data");
    const int pageSize = params.value(QStringLiteral("pageSize")).toInt();
    const int page = params.value(QStringLiteral("pageNumber")).toInt(-1);

    QJsonArray found;
    for (const QJsonValue& value : schools) {
        QJsonObject school = value.toObject();
        if (!text(school, "schoolname").contains(key))
            continue;
        school.insert(QStringLiteral("imgpath"), text(school, "imgpath").replace(QStringLiteral("${ROOT}"), rootUrl));
        found.append(school);
    }
    QJsonArray datas;
    if (page >= 0 && pageSize > 0) {
        const qsizetype first = qsizetype(page) * pageSize;
        for (qsizetype i = first; i < first + pageSize && i < found.size(); ++i)
            datas.append(found.at(i));
    }
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), datas);
}

}  // namespace standin
