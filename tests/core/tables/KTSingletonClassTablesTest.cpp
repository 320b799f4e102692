#include "core/KTSingletonClass.h"
#include "platform/views/Font.h"
#include "platform/views/TextLayout.h"
#include "support/Harness.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextLayout>
#include <cmath>

namespace {

QJsonValue t(const char* text)
{
    return QJsonValue(QString::fromUtf8(text));
}

struct TableCase {
    QJsonValue input;
    const char* expected;
};

void expectTable(QString (*table)(const QJsonValue&), std::initializer_list<TableCase> cases)
{
    for (const TableCase& c : cases) {
        const QString result = table(c.input);
        EXPECT_EQ(result, QString::fromUtf8(c.expected))
            << "input " << QJsonDocument(QJsonArray{c.input}).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_FALSE(result.isNull()) << "these tables always give a text";
    }
}

TEST(KTSingletonClassTables, Subject)
{
    expectTable(&KTSingletonClass::cacluteSubject, {
        {t("1"), "科目一"}, {t("2"), "科目二"}, {t("3"), "科目三"}, {t("4"), "科目四"},
        {t(" 3"), "科目三"}, {t("4abc"), "科目四"}, {QJsonValue(2), "科目二"},
        {t("0"), ""}, {t("5"), ""}, {t("-1"), ""}, {t(""), ""}, {QJsonValue(), ""}, {t("一"), ""},
    });
}

TEST(KTSingletonClassTables, TrainingStatus)
{
    expectTable(&KTSingletonClass::cacluteStatus, {
        {t("-1"), "未培训"}, {t("0"), "培训中"}, {t("1"), "已通过"}, {QJsonValue(-1), "未培训"},
        {t(""), "培训中"}, {QJsonValue(), "培训中"}, {t("abc"), "培训中"},
        {t("2"), ""}, {t("-2"), ""},
    });
}

TEST(KTSingletonClassTables, ExamStatus)
{
    expectTable(&KTSingletonClass::cacluteExamStatus, {
        {t("0"), "可以预约"}, {t("1"), "已预约待考试"}, {t("2"), "已考试未通过"},
        {t("3"), "已考试已通过"}, {t("4"), "已取消"}, {QJsonValue(3), "已考试已通过"},
        {t(""), "可以预约"}, {QJsonValue(), "可以预约"}, {t("x"), "可以预约"},
        {t("5"), ""}, {t("-1"), ""},
    });
}

TEST(KTSingletonClassTables, TrainingItemsAreLookedUpByTheirText)
{
    const struct {
        const char* code;
        const char* name;
    } items[] = {
        {"200", "综合练习"}, {"201", "倒车入库"}, {"202", "坡道"}, {"203", "侧方"}, {"204", "直角"},
        {"205", "曲线"}, {"300", "综合练习"}, {"301", "上车准备"}, {"302", "起步"}, {"303", "直线行驶"},
        {"304", "变更车道"}, {"305", "通过路口"}, {"306", "通过人行横道"}, {"307", "通过学校"},
        {"308", "通过公交车站"}, {"309", "会车"}, {"310", "超车"}, {"311", "掉头"}, {"312", "靠边停车"},
        {"313", "加减挡"}, {"314", "左转弯"}, {"315", "右转弯"}, {"316", "夜考模拟灯光"},
    };
    ASSERT_EQ(std::size(items), 23u);
    for (const auto& item : items)
        EXPECT_EQ(KTSingletonClass::cacluteCode(t(item.code)), QString::fromUtf8(item.name)) << item.code;

    // Anything that is not exactly one of those texts finds nothing.
    const QJsonValue unknown[] = {t("317"), t("206"), t("100"), t(" 201"), t("201 "), t("0201"), t("+201"),
                                  t(""), QJsonValue(201), QJsonValue(200.0), QJsonValue(), QJsonValue(true)};
    for (const QJsonValue& code : unknown)
        EXPECT_TRUE(KTSingletonClass::cacluteCode(code).isNull())
            << QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact).toStdString();
}

TEST(KTSingletonClassTables, MilesAndHoursSplitTowardZero)
{
    expectTable(&KTSingletonClass::cacluteMiles, {
        {t("0"), "0Km0m"}, {t("999"), "0Km999m"}, {t("1000"), "1Km0m"}, {t("12345"), "12Km345m"},
        {t("-1500"), "-1Km-500m"}, {t("-999"), "0Km-999m"}, {QJsonValue(2500), "2Km500m"},
        {QJsonValue(2500.9), "2Km500m"}, {t(""), "0Km0m"}, {QJsonValue(), "0Km0m"}, {t("1.5km"), "0Km1m"},
        {t("2147483647"), "2147483Km647m"}, {t("-2147483648"), "-2147483Km-648m"},
        {t("99999999999"), "2147483Km647m"},
    });
    expectTable(&KTSingletonClass::cacluteHours, {
        {t("0"), "0小时0分钟"}, {t("59"), "0小时59分钟"}, {t("60"), "1小时0分钟"}, {t("125"), "2小时5分钟"},
        {t("-61"), "-1小时-1分钟"}, {t("-59"), "0小时-59分钟"}, {QJsonValue(90), "1小时30分钟"},
        {t(""), "0小时0分钟"}, {QJsonValue(), "0小时0分钟"},
    });
}

TEST(KTSingletonClassTables, GetColorReadsThreeHexPairs)
{
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("50ACCE")), QColor(0x50, 0xAC, 0xCE));
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("46a6cd")), QColor(0x46, 0xA6, 0xCD));
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("000000")), QColor(0, 0, 0, 255));
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("ffffff")), QColor(255, 255, 255));
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("50ZZCE")), QColor(0x50, 0, 0xCE));
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("FFF")).alpha(), 0);
    EXPECT_EQ(KTSingletonClass::getColor(QStringLiteral("#50ACCE")).alpha(), 0);
}

// Fixture: measuring needs the application object and its fonts.
class TextHeightTest : public ui::test::AppTest {};

TEST_F(TextHeightTest, LongChineseTextIsWrappedLinesTimesTheLaidOutLineHeight)
{
    const QString text = QStringLiteral(
        "教练在练车过程中态度恶劣，多次无故迟到早退，约好的练车时间经常临时取消，"
        "并且要求学员额外支付费用，希望驾校能够认真调查处理此事，给学员一个满意的答复。");
    const struct {
        float width;
        float size;
    } cases[] = {{236, 12}, {236, 15}, {300, 14}, {100, 17}, {57.5f, 12}};

    for (const auto& c : cases) {
        const QFont font = ui::systemFont(c.size);
        // Lay the text out independently: line by line at the width, wrapping anywhere.
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        qreal lastWidth = 0;
        const float leading = std::max(0.0f, float(QFontMetricsF(font).leading()));
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(c.width);
            lastWidth = line.naturalTextWidth();
            // The layout rounds its line box up to whole pixels; the text keeps the exact step.
            EXPECT_NEAR(float(line.height()) + leading, ui::TextLayout::lineHeight(font), 1.0f);
            EXPECT_LE(line.naturalTextWidth(), c.width + 0.01) << "line " << lines << " overflows";
            ++lines;
        }
        layout.endLayout();
        ASSERT_GT(lines, 1) << "width " << c.width;
        EXPECT_GT(lastWidth, 0);

        // Without punctuation (which must not start a line) every line is filled with as many
        // of the equally wide characters as fit: Chinese wraps between any two characters.
        const QString plain = QString(text).remove(QStringLiteral("，")).remove(QStringLiteral("。"));
        const qreal glyph = QFontMetricsF(font).horizontalAdvance(QStringLiteral("教"));
        const int perLine = int(std::floor(c.width / glyph));
        EXPECT_EQ(ui::TextLayout::lineCount(plain, font, c.width), int(std::ceil(double(plain.size()) / perLine)))
            << "width " << c.width << " size " << c.size;

        const QFontMetricsF metrics(font);
        EXPECT_FLOAT_EQ(ui::TextLayout::lineHeight(font), float(metrics.ascent() + metrics.descent() + leading));

        const float height = KTSingletonClass::boundingRectWithSize(c.width, font, text);
        EXPECT_EQ(ui::TextLayout::lineCount(text, font, c.width), lines);
        EXPECT_FLOAT_EQ(height, lines * ui::TextLayout::lineHeight(font))
            << "width " << c.width << " size " << c.size;
    }
}

TEST_F(TextHeightTest, ShortAndEmptyTexts)
{
    const QFont font = ui::systemFont(12);
    EXPECT_EQ(KTSingletonClass::boundingRectWithSize(236, font, QString()), 0.0f);
    EXPECT_FLOAT_EQ(KTSingletonClass::boundingRectWithSize(236, font, QStringLiteral("好")), ui::TextLayout::lineHeight(font));
    // A line break starts a new line even when the first fits.
    EXPECT_FLOAT_EQ(KTSingletonClass::boundingRectWithSize(236, font, QStringLiteral("好\n好")),
                    2 * ui::TextLayout::lineHeight(font));
    // Latin words wrap at blanks, not inside the word.
    const QString words = QStringLiteral("driving school complaint");
    const float wordWidth = ui::TextLayout::width(QStringLiteral("complaint"), font);
    EXPECT_EQ(ui::TextLayout::lineCount(words, font, wordWidth + 2), 3);
}

}  // namespace
