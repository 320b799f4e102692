// JSON writing and defensive reading.
#include "platform/data/Json.h"

#include <gtest/gtest.h>
#include <limits>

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

TEST(Json, CompactSizeIsTheWrittenLengthAndStopsPastTheLimit)
{
    const QString controls = QString(QChar(0)) + QChar(0x1f) + QStringLiteral("\b\f\n\r\t\x7f");
    const QString loneHigh = QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b");
    const QString loneLow = QString(QChar(0xde97)) + QChar(0xd83d);
    const QList<QJsonObject> objects{
        {},
        {{"name", QStringLiteral("李明")}, {"quote", "a\"b\\c/d"}},
        {{"controls", controls}, {"pair", QStringLiteral("🚗é")}, {"lone", loneHigh}, {"lone2", loneLow}},
        {{"numbers", QJsonArray{0, -7, 20, 2.5, 1e-7, 1.0 / 3, 1e300, -0.0, qint64(9007199254740993LL),
                                std::numeric_limits<double>::infinity()}}},
        {{"flags", QJsonArray{true, false, QJsonValue::Null, QJsonArray{}, QJsonObject{}}}},
        {{QStringLiteral("键\n"), QJsonObject{{"deep", QJsonArray{QJsonArray{QJsonObject{{"x", "y"}}}}}}}},
        Json::parseObject(R"({"n":12345678901234567890,"m":-1.5e-12,"i":42,"u":"\u0001\u2028"})"),
    };
    for (const QJsonObject& object : objects) {
        const qsizetype written = Json::compact(object).size();
        EXPECT_EQ(Json::compactSize(object, written), written) << Json::compact(object).constData();
        EXPECT_GT(Json::compactSize(object, written - 1), written - 1) << Json::compact(object).constData();
    }

    // A list far past the limit is not walked to its end.
    QJsonArray many;
    for (int i = 0; i < 100000; ++i)
        many.append(QJsonObject{{"weburl", QStringLiteral("http://s/%1").arg(i)}});
    const QJsonObject huge{{"datas", many}};
    const qsizetype limit = 1000;
    const qsizetype counted = Json::compactSize(huge, limit);
    EXPECT_GT(counted, limit);
    EXPECT_LT(counted, Json::compact(huge).size());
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
