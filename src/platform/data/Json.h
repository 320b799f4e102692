#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace ui {

// JSON writing and reading on top of QJsonDocument.
//
// Writing is compact (no blanks, no line breaks) and keeps non-ASCII characters as their
// UTF-8 bytes instead of \u escapes; member order is the order QJsonObject keeps (by key).
//
// Reading never throws and never crashes: malformed, truncated or empty text gives nothing,
// and the accessors below answer an empty value for anything that is missing or of the
// wrong kind, so callers can read untrusted answers without checking every step.
class Json {
public:
    static QByteArray compact(const QJsonObject& object);
    static QByteArray compact(const QJsonArray& array);
    // The length of compact(object), counted without writing it. Counting stops once it is
    // past `limit` (the answer is then some length past it), so asking whether a huge object
    // fits a small limit costs only as much as the limit.
    static qsizetype compactSize(const QJsonObject& object, qsizetype limit);

    // The value of UTF-8 JSON text whose top level is an object or an array; nothing when the
    // text is not such a JSON document (errorText, when given, says why).
    static std::optional<QJsonValue> parse(const QByteArray& text, QString* errorText = nullptr);
    // The object of the text, or an empty object when the text is not a JSON object.
    static QJsonObject parseObject(const QByteArray& text);

    // Element `index` of `list` when `list` is an array, the index lies inside it and the
    // element is an object; an empty object otherwise.
    static QJsonObject objectAt(const QJsonValue& list, qsizetype index);
    // `value` when it is an array, an empty array otherwise.
    static QJsonArray arrayOf(const QJsonValue& value);
};

}  // namespace ui
