#include "core/Read.h"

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

bool isFlagBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

int saturate(double value)
{
    if (value >= double(kIntMax))
        return int(kIntMax);
    if (value <= double(kIntMin))
        return int(kIntMin);
    return int(value);  // truncates toward zero
}

// The text form of a text, number or flag, shared by the text readers; `handled` is false
// for every other value, whose text each reader's rule decides.
QString scalarText(const QJsonValue& value, bool& handled)
{
    handled = true;
    switch (value.type()) {
    case QJsonValue::String: {
        const QString text = value.toString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    case QJsonValue::Double:
        return Read::numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        handled = false;
        return QString();
    }
}

}  // namespace

int Read::integer(const QString& text)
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
    // Stop accumulating once past the limit: further digits cannot bring the value back.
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

int Read::integer(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return integer(value.toString());
    case QJsonValue::Double:
        return saturate(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

bool Read::flag(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (!value.isString())
        return false;
    const QString text = value.toString();
    qsizetype i = 0;
    while (i < text.size() && isFlagBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text[i] == QLatin1Char('0'))
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text[i];
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
           || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

QString Read::numberText(double number)
{
    // Whole numbers print without a fraction or exponent, as the service's ids and counts
    // are meant to be read.
    if (std::trunc(number) == number && std::fabs(number) < 9.0e18)
        return QString::number(qint64(number));
    // The shortest text that reads back as the same number: 0.1, not 0.10000000000000001.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString Read::textOrEmpty(const QJsonValue& value)
{
    bool handled = false;
    const QString text = scalarText(value, handled);
    if (handled)
        return text;
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return QStringLiteral("");
}

QString Read::countText(const QJsonValue& value)
{
    return value.isUndefined() ? QStringLiteral("0") : textOrEmpty(value);
}

QString Read::countOrZero(const QJsonValue& value)
{
    return value.isNull() || value.isUndefined() ? QStringLiteral("0") : textOrEmpty(value);
}

QString Read::textOrNumber(const QJsonValue& value)
{
    return value.isString() || value.isDouble() ? textAsItComes(value) : QString();
}

QString Read::textAsItComes(const QJsonValue& value)
{
    bool handled = false;
    return scalarText(value, handled);
}

QString Read::textOnly(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QStringLiteral("");
}
