#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The value readers: how the records, the screens and the question cards turn a value (of a
// service answer, a question bank, the user defaults) into an integer, a flag or a text. Each
// reader applies one rule, and its name says which; pick the one the screen's rules name.
// None of them ever gives "(null)" or "null", and each has a form that reads record[key]
// (an absent key reads as an absent value, which some rules tell apart from null).
//
//   reader          rule                                         null   absent  12     true  "x"  [..]/{..}
//   integer         the integer value (below)                    0      0       12     1     0    0
//   flag            the truth value (below)                      false  false   true   true  false false
//   textOrEmpty     null rule: null gives "", else its text form ""     ""      "12"   "1"   "x"  compact JSON
//   countText       a count: absent gives "0", else textOrEmpty  ""     "0"     "12"   "1"   "x"  compact JSON
//   countOrZero     a count: null or absent "0", else textOrEmpty "0"    "0"     "12"   "1"   "x"  compact JSON
//   textAsItComes   a text field taking the value as it comes    no text no text "12"  "1"   "x"  no text
//   textOrNumber    a text or a number, nothing else             no text no text "12"  no text "x" no text
//   textOnly        only a text is a text                        ""     ""      ""     ""    "x"  ""
//
// "No text" is a null QString: the field holds no value (shown as the empty text).
//
// Which rule where:
//   - textOrEmpty: the screens of the school and exam area read record values by it, and the
//     lesson records' "text or empty" fields; also any value turned into text before it is
//     shown, converted or passed on.
//   - countText: counts shown in a sentence ("已有%@人报名", "已考人数", "通过率").
//   - countOrZero: counts where null means none too (the training hours' "%@次").
//   - textOrNumber: a value the service may send as a text or a number and nothing else
//     (the verification code of an answer).
//   - textAsItComes: the sign-in answer, the archived user record, the complaint records and
//     the lesson records' "unchanged" fields (the record field builders of Value use it).
//   - textOnly: the "msg" of a service answer.
//   - integer: codes, stars, counts and positions read as numbers (code tables, question
//     kinds, the stored practice position, "online" of the online check).
//   - flag: flag fields ("paystatus", "moreschool", "hasLogin").
class Read {
public:
    // The integer value. A text: leading blanks (spaces, tabs and other space separators,
    // not line breaks) are skipped, then an optional "+" or "-", then the decimal digits that
    // follow; the result saturates at the limits of a 32-bit integer; a text that starts with
    // no digit, an empty text and no text give 0. A JSON number gives its integer value
    // (truncated toward zero, saturating), true 1; a text value as a text; anything else 0.
    static int integer(const QString& text);
    static int integer(const QJsonValue& value);
    static int integer(const char* text) { return integer(QString::fromUtf8(text)); }
    static int integer(const QJsonObject& record, const QString& key) { return integer(record.value(key)); }

    // The truth value: JSON true or a non-zero number; a text whose first character, after
    // leading blanks, an optional sign and leading zeros, is "Y", "y", "T", "t" or a digit 1
    // to 9 ("1" true, "0" false, "YES" true, "no" false); anything else false.
    static bool flag(const QJsonValue& value);
    static bool flag(const QJsonObject& record, const QString& key) { return flag(record.value(key)); }

    // A number as text: a whole number in its decimal digits without a fraction or exponent
    // ("12", "-3", "12345678901"), any other number in the shortest form that reads back as
    // the same number ("0.5", "0.1", "1e+300").
    static QString numberText(double number);

    // Null rule: null or absent gives the empty text; a text as it is, a number by
    // numberText, true and false "1" and "0", a list or dictionary its compact JSON text.
    static QString textOrEmpty(const QJsonValue& value);
    static QString textOrEmpty(const QJsonObject& record, const QString& key) { return textOrEmpty(record.value(key)); }

    // A count: an absent entry gives "0"; anything else as textOrEmpty (null gives "").
    static QString countText(const QJsonValue& value);
    static QString countText(const QJsonObject& record, const QString& key) { return countText(record.value(key)); }

    // A count where null means none as well: null or absent give "0"; anything else as
    // textOrEmpty.
    static QString countOrZero(const QJsonValue& value);
    static QString countOrZero(const QJsonObject& record, const QString& key) { return countOrZero(record.value(key)); }

    // A text as it is, a number by numberText; anything else (true and false included) gives
    // no text (a null QString).
    static QString textOrNumber(const QJsonValue& value);
    static QString textOrNumber(const QJsonObject& record, const QString& key) { return textOrNumber(record.value(key)); }

    // As it comes, for a text field: a text as it is, a number by numberText, true and false
    // "1" and "0"; null, absent, a list or a dictionary give no text (a null QString).
    static QString textAsItComes(const QJsonValue& value);
    static QString textAsItComes(const QJsonObject& record, const QString& key) { return textAsItComes(record.value(key)); }

    // Only a text: a text as it is; anything else (a number included) the empty text.
    static QString textOnly(const QJsonValue& value);
    static QString textOnly(const QJsonObject& record, const QString& key) { return textOnly(record.value(key)); }

    Read() = delete;
};
