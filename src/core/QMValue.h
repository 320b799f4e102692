#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading the values of service records and of texts the way every screen does.
//
// The integer value of a text: leading blanks (spaces, tabs and other space separators) are
// skipped, then an optional "+" or "-", then the decimal digits that follow; the result
// saturates at the limits of a 32-bit integer. A text that starts with no digit, an empty
// text and an absent value give 0. A JSON number gives its integer value (truncated toward
// zero, saturating), true gives 1; arrays, objects and null give 0.
//
// The text form of a record value: null or absent gives the empty text, a text is taken as
// it is, a number gives its decimal form ("12", "-3", "0.5"), true and false give "1" and
// "0", an array or object its compact JSON text. It never gives "(null)".
class QMValue {
public:
    static int intValue(const QString& text);
    static int intValue(const QJsonValue& value);
    static int intValue(const char* text) { return intValue(QString::fromUtf8(text)); }

    static QString text(const QJsonValue& value);
    // The text form of record[key].
    static QString text(const QJsonObject& record, const QString& key) { return text(record.value(key)); }
};
