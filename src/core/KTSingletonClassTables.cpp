// Code-to-text tables and measuring helpers of the session class.
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "platform/views/TextLayout.h"

#include <QDate>
#include <QHash>

namespace {

QString emptyText()
{
    return QString(QLatin1String(""));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A pair of hexadecimal digits, or 0 when the pair is not one.
int hexPair(QChar high, QChar low)
{
    const int h = hexDigit(high);
    const int l = hexDigit(low);
    return h < 0 || l < 0 ? 0 : h * 16 + l;
}

}  // namespace

QString KTSingletonClass::cacluteSubject(const QJsonValue& value)
{
    switch (Read::integer(value)) {
    case 1: return QStringLiteral("科目一");
    case 2: return QStringLiteral("科目二");
    case 3: return QStringLiteral("科目三");
    case 4: return QStringLiteral("科目四");
    default: return emptyText();
    }
}

QString KTSingletonClass::cacluteStatus(const QJsonValue& value)
{
    switch (Read::integer(value)) {
    case -1: return QStringLiteral("未培训");
    case 0: return QStringLiteral("培训中");
    case 1: return QStringLiteral("已通过");
    default: return emptyText();
    }
}

QString KTSingletonClass::cacluteExamStatus(const QJsonValue& value)
{
    switch (Read::integer(value)) {
    case 0: return QStringLiteral("可以预约");
    case 1: return QStringLiteral("已预约待考试");
    case 2: return QStringLiteral("已考试未通过");
    case 3: return QStringLiteral("已考试已通过");
    case 4: return QStringLiteral("已取消");
    default: return emptyText();
    }
}

QString KTSingletonClass::cacluteCode(const QJsonValue& value)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("200"), QStringLiteral("综合练习")},
        {QStringLiteral("201"), QStringLiteral("倒车入库")},
        {QStringLiteral("202"), QStringLiteral("坡道")},
        {QStringLiteral("203"), QStringLiteral("侧方")},
        {QStringLiteral("204"), QStringLiteral("直角")},
        {QStringLiteral("205"), QStringLiteral("曲线")},
        {QStringLiteral("300"), QStringLiteral("综合练习")},
        {QStringLiteral("301"), QStringLiteral("上车准备")},
        {QStringLiteral("302"), QStringLiteral("起步")},
        {QStringLiteral("303"), QStringLiteral("直线行驶")},
        {QStringLiteral("304"), QStringLiteral("变更车道")},
        {QStringLiteral("305"), QStringLiteral("通过路口")},
        {QStringLiteral("306"), QStringLiteral("通过人行横道")},
        {QStringLiteral("307"), QStringLiteral("通过学校")},
        {QStringLiteral("308"), QStringLiteral("通过公交车站")},
        {QStringLiteral("309"), QStringLiteral("会车")},
        {QStringLiteral("310"), QStringLiteral("超车")},
        {QStringLiteral("311"), QStringLiteral("掉头")},
        {QStringLiteral("312"), QStringLiteral("靠边停车")},
        {QStringLiteral("313"), QStringLiteral("加减挡")},
        {QStringLiteral("314"), QStringLiteral("左转弯")},
        {QStringLiteral("315"), QStringLiteral("右转弯")},
        {QStringLiteral("316"), QStringLiteral("夜考模拟灯光")},
    };
    // Looked up by the text itself: a number value, or a text with blanks, finds nothing.
    if (!value.isString())
        return QString();
    return names.value(value.toString());
}

QString KTSingletonClass::cacluteMiles(const QJsonValue& value)
{
    const int metres = Read::integer(value);
    return QStringLiteral("%1Km%2m").arg(metres / 1000).arg(metres % 1000);
}

QString KTSingletonClass::cacluteHours(const QJsonValue& value)
{
    const int minutes = Read::integer(value);
    return QStringLiteral("%1小时%2分钟").arg(minutes / 60).arg(minutes % 60);
}

QColor KTSingletonClass::getColor(const QString& hex)
{
    // Six hexadecimal digits: red, green and blue pairs. Anything else gives the clear colour.
    if (hex.size() != 6)
        return QColor(0, 0, 0, 0);
    return QColor(hexPair(hex[0], hex[1]), hexPair(hex[2], hex[3]), hexPair(hex[4], hex[5]));
}

float KTSingletonClass::boundingRectWithSize(float width, const QFont& font, const QString& text)
{
    return ui::TextLayout::heightForWidth(text, font, width);
}

namespace {
// The year, month and day of a "yyyy-MM-dd" text by the integer value of each part; a
// missing part counts as 0.
struct DateParts {
    int year = 0, month = 0, day = 0;
};
DateParts dateParts(const QString& date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    DateParts result;
    result.year = parts.size() > 0 ? Read::integer(parts[0]) : 0;
    result.month = parts.size() > 1 ? Read::integer(parts[1]) : 0;
    result.day = parts.size() > 2 ? Read::integer(parts[2]) : 0;
    return result;
}

// The Gregorian calendar repeats itself every 400 years, weekdays and leap years alike: a
// year is read as the year of 2000 to 2399 at the same place in that cycle, which the
// calendar knows for any year written (it has no year 0, and it counts years before 1 in
// its own way).
int yearInCycle(int year)
{
    return 2000 + ((year % 400) + 400) % 400;
}

}  // namespace

int KTSingletonClass::stringGetWeek(const QString& date)
{
    const DateParts d = dateParts(date);
    // Months and days past their end run on into the next ones, as in Zeller's congruence;
    // the months too are taken within the 400-year cycle (4800 months).
    const int months = int(((qint64(d.month) - 1) % 4800 + 4800) % 4800);
    const QDate day = QDate(yearInCycle(d.year), 1, 1).addMonths(months).addDays(qint64(d.day) - 1);
    // dayOfWeek() runs from Monday 1 to Sunday 7.
    return day.dayOfWeek() % 7;
}

int KTSingletonClass::daysForMonth(const QString& date)
{
    const DateParts d = dateParts(date);
    if (d.month < 1 || d.month > 12)
        return 30;
    return QDate(yearInCycle(d.year), d.month, 1).daysInMonth();
}
