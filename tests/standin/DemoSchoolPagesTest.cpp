// The stand-in's school pages ("KRQM3031") and school search ("KRQM3032") over the demo schools.
#include "StandinFixture.h"

#include "standin/DemoSchools.h"

#include <QSet>

namespace standin_test {
namespace {

QStringList namesOf(const QJsonArray& records)
{
    return valuesOf(records, "schoolname");
}

using DemoSchoolPagesTest = WorldTest;

TEST_F(DemoSchoolPagesTest, EverySchoolHasItsOwnIntroductionWithItsTypesAndNoScripts)
{
    const QJsonArray schools = standin::DemoSchools::load();
    ASSERT_FALSE(schools.isEmpty());
    QSet<QString> pages;
    for (const QJsonValue& value : schools) {
        const QJsonObject school = value.toObject();
        const QJsonObject answer = ask("KRQM3031", {{"uid", "xueyuan01"}, {"schoolcode", school.value("schoolcode")}});
        SCOPED_TRACE(school.value("schoolname").toString().toStdString());
        EXPECT_EQ(answer.value("code").toString(), "1");
        const QJsonArray datas = answer.value("datas").toArray();
        ASSERT_EQ(datas.size(), 1);
        ASSERT_TRUE(datas[0].isString());
        const QString html = datas[0].toString();
        for (const char* part : {"班型与价格", "训练场", "营业时间", "元"})
            EXPECT_TRUE(html.contains(QString::fromUtf8(part))) << part;
        EXPECT_TRUE(html.contains(school.value("schoolname").toString()));
        EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
        // The classes it lists are the training types the school offers for booking.
        const QJsonArray types =
            ask("KRQM3015", {{"uid", "xueyuan01"}, {"schoolcode", school.value("schoolcode")}})["datas"][0]["traintypes"]
                .toArray();
        ASSERT_FALSE(types.isEmpty());
        for (const QString& type : valuesOf(types, "typename"))
            EXPECT_TRUE(html.contains("<td>" + type + "</td>")) << type.toStdString();
        pages << html;
    }
    EXPECT_EQ(pages.size(), schools.size());

    // An unknown or missing code is refused.
    for (const QJsonObject& params : {QJsonObject{{"schoolcode", "JX999999"}}, QJsonObject{}})
        EXPECT_EQ(ask("KRQM3031", params).value("code").toString(), "0");
}

TEST_F(DemoSchoolPagesTest, SearchByNameFragmentInPagesFromZero)
{
    const QJsonArray schools = standin::DemoSchools::load();
    auto search = [&](const QString& key, QJsonValue page, QJsonValue size = 10) {
        const QJsonObject answer =
            ask("KRQM3032", {{"uid", "xueyuan01"}, {"data", key}, {"pageSize", size}, {"pageNumber", page}});
        EXPECT_EQ(answer.value("code").toString(), "1");
        return answer.value("datas").toArray();
    };
    // Every demo school is a "驾校": pages of ten from page 0 hold them all, in file order.
    QStringList all;
    for (int page = 0; page < 5; ++page)
        all += namesOf(search("驾校", page));
    EXPECT_EQ(all, namesOf(schools));
    EXPECT_EQ(search("驾校", 0).size(), 10);
    EXPECT_EQ(search("驾校", 0, 3).size(), 3);

    // A fragment finds the names that hold it.
    EXPECT_EQ(namesOf(search("龙", 0)), (QStringList{"成都龙潭驾校", "成都龙泉驾校"}));
    EXPECT_EQ(namesOf(search("桂", 0)), (QStringList{"成都桂溪驾校", "成都桂湖驾校"}));
    EXPECT_TRUE(search("北京", 0).isEmpty());
    // A page past the end, a negative or missing page: nothing.
    EXPECT_TRUE(search("驾校", 9).isEmpty());
    EXPECT_TRUE(search("驾校", -1).isEmpty());
    EXPECT_TRUE(search("驾校", QJsonValue()).isEmpty());

    // The records carry what the rows, the page and the maps read; logos at the stand-in.
    for (const QJsonValue& value : search("驾校", 0)) {
        const QJsonObject school = value.toObject();
        for (const char* key : {"schoolcode", "schoolname", "imgpath", "level", "trainnum", "traintime", "address",
                                "phone", "lat", "lon"})
            EXPECT_TRUE(school.value(key).isString()) << key;
        EXPECT_TRUE(school.value("imgpath").toString().startsWith(server->rootUrl() + "/images/"));
        EXPECT_FALSE(school.contains("distance"));
    }
}

}  // namespace
}  // namespace standin_test
