// The value readers: one table of cases per reader.
#include "core/Read.h"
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

TEST(ReadInteger, ReadsTheLeadingDecimalNumberOfAText)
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
        EXPECT_EQ(Read::integer(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << "\"";
}

TEST(ReadInteger, SkipsWideBlanksButNotFullWidthDigits)
{
    EXPECT_EQ(Read::integer(QStringLiteral("\u300015")), 15);  // ideographic space
    EXPECT_EQ(Read::integer(QStringLiteral("\u00a0-8")), -8);   // no-break space
    EXPECT_EQ(Read::integer(QStringLiteral("１２")), 0);         // full-width digits are not digits
    EXPECT_EQ(Read::integer(QString()), 0);
}

TEST(ReadInteger, TakesJsonValuesByTheirIntegerValue)
{
    const QJsonArray values = QJsonDocument::fromJson(
        R"([201, -1, 3.99, -3.99, 1e12, -1e12, true, false, null, " 201", "x", [1], {"a": 1}])").array();
    const int expected[] = {201, -1, 3, -3, kMax, kMin, 1, 0, 0, 201, 0, 0, 0};
    ASSERT_EQ(values.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(Read::integer(values.at(i)), expected[i]) << "element " << i;
    EXPECT_EQ(Read::integer(QJsonValue(QJsonValue::Undefined)), 0);
    EXPECT_EQ(Read::integer(QJsonObject(), QStringLiteral("missing")), 0);
}

TEST(ReadFlag, TakesTheTruthValue)
{
    const struct {
        QJsonValue value;
        bool expected;
    } cases[] = {
        {true, true},      {false, false},    {1, true},         {0, false},        {-2, true},
        {0.5, true},       {"1", true},       {"0", false},      {"Y", true},       {"yes", true},
        {"T", true},       {"true", true},    {"N", false},      {"no", false},     {"false", false},
        {" 1", true},      {"\n1", true},     {"-1", true},      {"+0", false},     {"007", true},
        {"000", false},    {"", false},       {"x", false},      {QJsonValue::Null, false},
        {QJsonValue::Undefined, false},       {QJsonArray{1}, false},               {QJsonObject{{"a", 1}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read::flag(c.value), c.expected) << QJsonDocument(QJsonArray{c.value}).toJson().constData();
}

TEST(ReadNumberText, WholeNumbersInDigitsOthersInTheShortestForm)
{
    const struct {
        double number;
        const char* expected;
    } cases[] = {
        {0, "0"}, {12, "12"}, {-3, "-3"}, {12345678901.0, "12345678901"}, {1e15, "1000000000000000"},
        {0.5, "0.5"}, {0.1, "0.1"}, {13.5, "13.5"}, {-0.25, "-0.25"}, {1e300, "1e+300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read::numberText(c.number), QString::fromUtf8(c.expected)) << c.number;
}

// One record holding a value of every kind; each text reader's table reads all of its keys.
const QJsonObject& sampleRecord()
{
    static const QJsonObject record = QJsonDocument::fromJson(R"({
        "name": "阳光驾校", "empty": "", "none": null, "count": 12, "negative": -3,
        "half": 0.5, "big": 12345678901, "yes": true, "no": false, "list": [1, "a"],
        "spaced": " 12 ", "dict": {"a": 1}
    })").object();
    return record;
}

struct TextCase {
    const char* key;
    const char* expected;  // nullptr: no text (a null QString)
};

void expectTexts(QString (*reader)(const QJsonObject&, const QString&), const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        const QString text = reader(sampleRecord(), QString::fromUtf8(c.key));
        if (!c.expected) {
            EXPECT_TRUE(text.isNull()) << c.key << " gave \"" << text.toStdString() << "\"";
            continue;
        }
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.key;
        EXPECT_FALSE(text.isNull()) << c.key;
        EXPECT_FALSE(text.contains(QLatin1String("null"))) << c.key;
    }
}

TEST(ReadTextOrEmpty, GivesTheEmptyTextForNullAndTheTextFormOtherwise)
{
    expectTexts(&Read::textOrEmpty,
                {{"name", "阳光驾校"}, {"empty", ""}, {"none", ""}, {"missing", ""}, {"count", "12"},
                 {"negative", "-3"}, {"half", "0.5"}, {"big", "12345678901"}, {"yes", "1"}, {"no", "0"},
                 {"list", R"([1,"a"])"}, {"spaced", " 12 "}, {"dict", R"({"a":1})"}});
}

TEST(ReadCountText, GivesZeroForAnAbsentCountAndTheNullRuleOtherwise)
{
    expectTexts(&Read::countText,
                {{"missing", "0"}, {"none", ""}, {"count", "12"}, {"half", "0.5"}, {"name", "阳光驾校"},
                 {"empty", ""}, {"yes", "1"}, {"list", R"([1,"a"])"}});
}

TEST(ReadCountOrZero, GivesZeroForANullOrAbsentCountAndTheNullRuleOtherwise)
{
    expectTexts(&Read::countOrZero,
                {{"missing", "0"}, {"none", "0"}, {"count", "12"}, {"half", "0.5"}, {"name", "阳光驾校"},
                 {"empty", ""}, {"yes", "1"}, {"list", R"([1,"a"])"}});
}

TEST(ReadTextOrNumber, KeepsTextsAndNumbersAndHoldsNoTextForAnythingElse)
{
    expectTexts(&Read::textOrNumber,
                {{"name", "阳光驾校"}, {"empty", ""}, {"none", nullptr}, {"missing", nullptr}, {"count", "12"},
                 {"negative", "-3"}, {"half", "0.5"}, {"big", "12345678901"}, {"yes", nullptr}, {"no", nullptr},
                 {"list", nullptr}, {"spaced", " 12 "}, {"dict", nullptr}});
}

TEST(ReadTextAsItComes, KeepsTextsAndScalarsAndHoldsNoTextForAnythingElse)
{
    expectTexts(&Read::textAsItComes,
                {{"name", "阳光驾校"}, {"empty", ""}, {"none", nullptr}, {"missing", nullptr}, {"count", "12"},
                 {"negative", "-3"}, {"half", "0.5"}, {"big", "12345678901"}, {"yes", "1"}, {"no", "0"},
                 {"list", nullptr}, {"spaced", " 12 "}, {"dict", nullptr}});
}

TEST(ReadTextOnly, TakesOnlyTexts)
{
    expectTexts(&Read::textOnly,
                {{"name", "阳光驾校"}, {"empty", ""}, {"none", ""}, {"missing", ""}, {"count", ""}, {"yes", ""},
                 {"list", ""}, {"dict", ""}, {"spaced", " 12 "}});
    EXPECT_EQ(Read::textOnly(QJsonValue("t")), "t");
    EXPECT_TRUE(Read::textOnly(QJsonValue(5)).isEmpty());
    EXPECT_TRUE(Read::textOnly(QJsonValue(QJsonValue::Null)).isEmpty());
}

}  // namespace
