#include "platform/data/Json.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace ui {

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
