#include "core/QMValue.h"
#include "support/Harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct IntCase {
    const char* text;
    int expected;
};

TEST(QMValueIntValue, ReadsTheLeadingDecimalNumberOfAText)
{
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-1", -1},
        {"+7", 7},
        {"   12", 12},
        {"\t 12", 12},
        {"12abc", 12},
        {"3.9", 3},
        {"-3.9", -3},
        {"007", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"0x1A", 0},
        {"1 000", 1},
        {"\n5", 0},  // a line break is not a blank
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"99999999999999999999999", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"-99999999999999999999999", kMin},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(QMValue::intValue(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << "\"";
}

TEST(QMValueIntValue, SkipsWideBlanksButNotFullWidthDigits)
{
    EXPECT_EQ(QMValue::intValue(QStringLiteral("\u300015")), 15);  // ideographic space
    EXPECT_EQ(QMValue::intValue(QStringLiteral("\u00a0-8")), -8);   // no-break space
    EXPECT_EQ(QMValue::intValue(QStringLiteral("１２")), 0);         // full-width digits are not digits
    EXPECT_EQ(QMValue::intValue(QString()), 0);
}

TEST(QMValueIntValue, TakesJsonValuesByTheirIntegerValue)
{
    const QJsonArray values = QJsonDocument::fromJson(
        R"([201, -1, 3.99, -3.99, 1e12, -1e12, true, false, null, " 201", "x", [1], {"a": 1}])").array();
    const int expected[] = {201, -1, 3, -3, kMax, kMin, 1, 0, 0, 201, 0, 0, 0};
    ASSERT_EQ(values.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(QMValue::intValue(values.at(i)), expected[i]) << "element " << i;
    EXPECT_EQ(QMValue::intValue(QJsonValue(QJsonValue::Undefined)), 0);
    EXPECT_EQ(QMValue::intValue(QJsonObject().value(QStringLiteral("missing"))), 0);
}

TEST(QMValueText, GivesTheTextFormOfARecordValue)
{
    const QJsonObject record = QJsonDocument::fromJson(R"({
        "name": "阳光驾校", "empty": "", "none": null, "count": 12, "negative": -3,
        "half": 0.5, "big": 12345678901, "yes": true, "no": false, "list": [1, "a"],
        "spaced": " 12 "
    })").object();
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"name", "阳光驾校"}, {"empty", ""}, {"none", ""}, {"missing", ""}, {"count", "12"},
        {"negative", "-3"}, {"half", "0.5"}, {"big", "12345678901"}, {"yes", "1"}, {"no", "0"},
        {"list", R"([1,"a"])"}, {"spaced", " 12 "},
    };
    for (const auto& c : cases) {
        const QString text = QMValue::text(record, QString::fromUtf8(c.key));
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.key;
        EXPECT_FALSE(text.isNull()) << c.key << ": a record value always reads as a text";
        EXPECT_FALSE(text.contains(QLatin1String("null"))) << c.key;
    }
}

}  // namespace
