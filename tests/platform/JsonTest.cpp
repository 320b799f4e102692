// JSON writing and defensive reading.
#include "platform/data/Json.h"

#include <gtest/gtest.h>

using ui::Json;

TEST(Json, CompactWritingKeepsNonAsciiAndEscapesOnlyWhatItMust)
{
    const QJsonObject object{{"name", QStringLiteral("李明")},
                             {"quote", "a\"b\\c/d"},
                             {"n", 20},
                             {"list", QJsonArray{1, QStringLiteral("驾校")}}};
    EXPECT_EQ(Json::compact(object),
              QByteArray(R"({"list":[1,"驾校"],"n":20,"name":"李明","quote":"a\"b\\c/d"})"));
    EXPECT_EQ(Json::compact(QJsonArray{}), "[]");
}

TEST(Json, ReadingBadTextGivesNothing)
{
    const QList<QByteArray> bad{"", " ", "{", R"({"a":1)", "[1,", "nul", "<html>", "\xff\xfe{}",
                                "1", R"("text")", "null"};
    for (const QByteArray& text : bad) {
        EXPECT_FALSE(Json::parse(text).has_value()) << text.constData();
        EXPECT_TRUE(Json::parseObject(text).isEmpty()) << text.constData();
    }
    EXPECT_TRUE(Json::parse("[]").has_value());
    EXPECT_EQ(Json::parseObject(R"({"a":"李"})").value("a").toString(), QStringLiteral("李"));
    EXPECT_TRUE(Json::parseObject("[1]").isEmpty());
}

TEST(Json, AccessorsNeverIndexPastTheEndOrInventObjects)
{
    const QJsonValue list = QJsonArray{QJsonObject{{"k", "v"}}, 3, QJsonValue::Null};
    EXPECT_EQ(Json::objectAt(list, 0).value("k").toString(), "v");
    for (qsizetype index : {qsizetype(-1), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(1000)})
        EXPECT_TRUE(Json::objectAt(list, index).isEmpty()) << index;
    EXPECT_TRUE(Json::objectAt(QJsonObject{{"0", QJsonObject{{"k", "v"}}}}, 0).isEmpty());
    EXPECT_TRUE(Json::objectAt(QJsonValue("[{}]"), 0).isEmpty());

    EXPECT_EQ(Json::arrayOf(list).size(), 3);
    EXPECT_TRUE(Json::arrayOf(QJsonObject{}).isEmpty());
}
