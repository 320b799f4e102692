#include "core/QMValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kIntMax = std::numeric_limits<int>::max();
constexpr qint64 kIntMin = std::numeric_limits<int>::min();

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

int saturate(double value)
{
    if (value >= double(kIntMax))
        return int(kIntMax);
    if (value <= double(kIntMin))
        return int(kIntMin);
    return int(value);  // truncates toward zero
}

}  // namespace

int QMValue::intValue(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulate as a negative magnitude so that the lowest value fits; stop early once past
    // the limit (further digits cannot bring it back).
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        if (magnitude <= kIntMax + 1)
            magnitude = magnitude * 10 + (c - u'0');
    }
    if (negative)
        return magnitude >= -kIntMin ? int(kIntMin) : int(-magnitude);
    return magnitude >= kIntMax ? int(kIntMax) : int(magnitude);
}

int QMValue::intValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return intValue(value.toString());
    case QJsonValue::Double:
        return saturate(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

QString QMValue::text(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers print without a fraction or exponent, as the service's ids and counts
        // are meant to be read.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString(QLatin1String(""));
    }
}
