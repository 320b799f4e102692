#include "platform/data/Json.h"

#include <QCborValue>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Bytes of the text as a JSON string, quotes included, as the writer escapes it: quotes,
// backslashes and control characters escaped, the rest in UTF-8 (a lone surrogate, which
// has no UTF-8 form, as a \u escape).
qsizetype stringSize(QStringView text)
{
    qsizetype bytes = 2;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            if (u == u'"' || u == u'\\' || u == u'\b' || u == u'\f' || u == u'\n' || u == u'\r' || u == u'\t')
                bytes += 2;
            else if (u < 0x20)
                bytes += 6;
            else
                bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(u)) {
            bytes += 6;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

qsizetype numberSize(const QJsonValue& value)
{
    const QCborValue number = QCborValue::fromJsonValue(value);
    if (number.isInteger())
        return QByteArray::number(number.toInteger()).size();
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return 4;  // null
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest).size();
}

// Adds the compact size of `value` to `bytes`, and stops adding once it is past `limit`.
void addSize(const QJsonValue& value, qsizetype& bytes, qsizetype limit)
{
    if (bytes > limit)
        return;
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        bytes += 4;
        return;
    case QJsonValue::Bool:
        bytes += value.toBool() ? 4 : 5;
        return;
    case QJsonValue::Double:
        bytes += numberSize(value);
        return;
    case QJsonValue::String:
        bytes += stringSize(value.toString());
        return;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        bytes += 2 + std::max<qsizetype>(0, array.size() - 1);
        for (qsizetype i = 0; i < array.size() && bytes <= limit; ++i)
            addSize(array.at(i), bytes, limit);
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // "key": per member, commas between them.
        bytes += 2 + std::max<qsizetype>(0, object.size() - 1);
        for (auto it = object.constBegin(); it != object.constEnd() && bytes <= limit; ++it) {
            bytes += stringSize(it.key()) + 1;
            addSize(it.value(), bytes, limit);
        }
        return;
    }
    }
}
}  // namespace


QByteArray Json::compact(const QJsonObject& object)
{
    // QJsonDocument writes UTF-8 and escapes only quotes, backslashes and control
    // characters; other non-ASCII characters go out as they are.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray Json::compact(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

qsizetype Json::compactSize(const QJsonObject& object, qsizetype limit)
{
    qsizetype bytes = 0;
    addSize(object, bytes, limit);
    return bytes;
}

std::optional<QJsonValue> Json::parse(const QByteArray& text, QString* errorText)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        if (errorText)
            *errorText = error.error != QJsonParseError::NoError ? error.errorString()
                                                                 : QStringLiteral("empty document");
        return std::nullopt;
    }
    if (document.isObject())
        return QJsonValue(document.object());
    return QJsonValue(document.array());
}

QJsonObject Json::parseObject(const QByteArray& text)
{
    const std::optional<QJsonValue> value = parse(text);
    return value && value->isObject() ? value->toObject() : QJsonObject();
}

QJsonObject Json::objectAt(const QJsonValue& list, qsizetype index)
{
    if (!list.isArray() || index < 0)
        return {};
    const QJsonArray array = list.toArray();
    if (index >= array.size())
        return {};
    const QJsonValue element = array.at(index);
    return element.isObject() ? element.toObject() : QJsonObject();
}

QJsonArray Json::arrayOf(const QJsonValue& value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

}  // namespace ui
