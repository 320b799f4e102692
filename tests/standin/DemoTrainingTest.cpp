// The stand-in's demo training hours and records.
#include "StandinFixture.h"

namespace standin_test {
namespace {

using DemoTrainingTest = WorldTest;

TEST_F(DemoTrainingTest, TotalsAgreeFromItemsToSchoolsAndCoaches)
{
    const QJsonObject learner{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}};
    const QJsonArray subjects = datas("KRQM3070", learner);
    ASSERT_EQ(subjects.size(), 4);
    for (const QString subject : {"2", "3"}) {
        SCOPED_TRACE(subject.toStdString());
        const QJsonObject record = subjects.at(subject.toInt() - 1).toObject();
        int itemMinutes = 0;
        for (const QJsonValue& item : record.value("studytypes").toArray())
            itemMinutes += item["time"].toString().toInt();
        QJsonObject params = learner;
        params["subject"] = subject;
        int schoolMinutes = 0;
        const QJsonArray schools = datas("KRQM3075", params);
        ASSERT_EQ(schools.size(), 2);
        for (const QJsonValue& school : schools) {
            params["trainschoolcode"] = school["schoolcode"];
            int coachMinutes = 0;
            double coachFees = 0;
            const QJsonArray coaches = datas("KRQM3080", params);
            EXPECT_EQ(coaches.size(), 2);
            for (const QJsonValue& coach : coaches) {
                coachMinutes += coach["traintime"].toString().toInt();
                coachFees += coach["trainexpense"].toString().toDouble();
            }
            EXPECT_EQ(school["traintime"].toString().toInt(), coachMinutes);
            EXPECT_EQ(school["trainexpense"].toString().toDouble(), coachFees);
            schoolMinutes += coachMinutes;
        }
        EXPECT_EQ(record["studytime"].toString().toInt(), itemMinutes);
        EXPECT_EQ(itemMinutes, schoolMinutes);
    }

    // Nobody else has trained; an unknown school or subject has no records.
    EXPECT_TRUE(datas("KRQM3070", {{"uid", "xueyuan02"}}).isEmpty());
    EXPECT_TRUE(datas("KRQM3070", {}).isEmpty());
    EXPECT_TRUE(datas("KRQM3075", {{"uid", "xueyuan02"}, {"subject", "2"}}).isEmpty());
    EXPECT_TRUE(datas("KRQM3075", {{"uid", "xueyuan01"}, {"subject", "4"}}).isEmpty());
    EXPECT_TRUE(datas("KRQM3080", {{"uid", "xueyuan01"}, {"subject", "2"}, {"trainschoolcode", "JX9"}}).isEmpty());
    EXPECT_TRUE(
        datas("KRQM3080", {{"uid", "xueyuan02"}, {"subject", "2"}, {"trainschoolcode", "JX028010"}}).isEmpty());
}

}  // namespace
}  // namespace standin_test
