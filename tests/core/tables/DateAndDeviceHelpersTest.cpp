// The date helpers of the session class and the system-version and colour-image helpers of
// the tool singleton, which no screen calls yet.
#include "core/KTSingletonClass.h"
#include "core/QMSingleTool.h"
#include "platform/system/Device.h"
#include "support/Harness.h"

#include <QDate>
#include <QImage>
#include <vector>

namespace {

TEST(KTSingletonClassDates, WeekdayCountsFromSundayByZellersCongruence)
{
    const struct {
        const char* date;
        int weekday;
    } cases[] = {
        {"2015-06-10", 3},  // a Wednesday
        {"2015-01-01", 4},  // January: month 13 of the year before
        {"2015-02-28", 6},  // February: month 14 of the year before
        {"2016-02-29", 1},  // leap day
        {"2000-01-01", 6},  // century year, divisible by 400
        {"1900-03-01", 4},  // century year, not a leap year
        {"2014-12-31", 3},
        {"2015-03-01", 0},  // a Sunday gives 0
        {"2015-6-7", 0},    // one-digit month and day
        {"2015-02-30", 1},  // a day past the month's end runs on: 2 March
        {"2014-13-01", 4},  // month 13 runs on into the next year: 1 January 2015
        {"0-03-05", 0},     // year 0 stands where 2000 does in the 400-year cycle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(KTSingletonClass::stringGetWeek(QString::fromLatin1(c.date)), c.weekday);
    }
}

TEST(KTSingletonClassDates, WeekdayAgreesWithTheCalendarOverFourHundredYears)
{
    // Every 13th of every month from 1801 to 2200, plus the first days of January and March.
    for (int year = 1801; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 13, 28}) {
                const QDate date(year, month, day);
                const int expected = date.dayOfWeek() % 7;  // Qt: Monday 1 .. Sunday 7
                const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
                ASSERT_EQ(KTSingletonClass::stringGetWeek(text), expected) << text.toStdString();
            }
        }
    }
}

TEST(KTSingletonClassDates, WeekdayOfTextThatIsNoDateStaysInRange)
{
    for (const char* text : {"", "abc", "2015", "2015-06", "-1--1", "99999999999-99-99"}) {
        const int weekday = KTSingletonClass::stringGetWeek(QString::fromLatin1(text));
        EXPECT_GE(weekday, 0) << text;
        EXPECT_LE(weekday, 6) << text;
    }
}

TEST(KTSingletonClassDates, DaysForMonth)
{
    const struct {
        const char* date;
        int days;
    } cases[] = {
        {"2015-01-15", 31}, {"2015-03-01", 31}, {"2015-05-01", 31}, {"2015-07-01", 31},
        {"2015-08-01", 31}, {"2015-10-01", 31}, {"2015-12-31", 31},
        {"2015-04-01", 30}, {"2015-06-01", 30}, {"2015-09-01", 30}, {"2015-11-01", 30},
        {"2015-02-01", 28}, {"2016-02-01", 29},
        {"1900-02-01", 28},  // divisible by 100 and not by 400
        {"2000-02-01", 29},  // divisible by 400
        {"0-02-01", 29},     // year 0 too
        {"2015-00-01", 30},  // month numbers outside 1 to 12 give 30
        {"2015-13-01", 30},
        {"2015-2", 28},      // the day is not needed
        {"2015", 30},        // no month: month 0
        {"", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(KTSingletonClass::daysForMonth(QString::fromLatin1(c.date)), c.days);
    }
}

class DeviceHelpersTest : public ui::test::AppTest {
protected:
    void TearDown() override
    {
        ui::Device::currentDevice().reset();
        AppTest::TearDown();
    }
};

TEST_F(DeviceHelpersTest, Ios7OrLaterReadsTheSystemVersionAsANumber)
{
    const struct {
        const char* version;
        bool later;
    } cases[] = {
        {"7", true}, {"7.0", true}, {"7.1.2", true}, {"8.4", true}, {"10.3", true},
        {"6.1.6", false}, {"6.9999", false}, {"", false}, {"beta", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ui::Device::currentDevice().setSystemVersion(QString::fromLatin1(c.version));
        EXPECT_EQ(QMSingleTool::ios7OrLater(), c.later);
    }
}

TEST_F(DeviceHelpersTest, SystemVersionNumberReadsOnlyTheLeadingNumber)
{
    const struct {
        const char* version;
        double number;
    } cases[] = {
        {"8", 8},        {"8.4", 8.4},    {"10.3.1", 10.3}, {" 7.1 beta", 7.1}, {"+9", 9},
        {"-2.5x", -2.5}, {".5", 0.5},     {"12.", 12},      {"", 0},            {".", 0},
        {"-", 0},        {"beta 8", 0},   {"+.x", 0},       {"\t\n3", 3},     {"\xef\xbc\x98", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_DOUBLE_EQ(QMSingleTool::systemVersionNumber(QString::fromUtf8(c.version)), c.number);
    }
}

TEST_F(DeviceHelpersTest, CreateImageWithColorIsOnePointFilledWithTheColour)
{
    for (const QColor& colour : {QColor(0x39, 0x40, 0x40), QColor(Qt::white), QColor(255, 0, 0, 128), QColor(0, 0, 0, 0)}) {
        SCOPED_TRACE(colour.name(QColor::HexArgb).toStdString());
        const ui::Image image = QMSingleTool::createImageWithColor(colour);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size().width, 1.0f);
        EXPECT_EQ(image.size().height, 1.0f);
        const QColor pixel = image.pixmap().toImage().pixelColor(0, 0);
        EXPECT_EQ(pixel.alpha(), colour.alpha());
        if (colour.alpha() == 255) {
            EXPECT_EQ(pixel.rgb(), colour.rgb());
        } else if (colour.alpha() > 0) {
            EXPECT_NEAR(pixel.red(), colour.red(), 1);
        }
    }
}

}  // namespace
