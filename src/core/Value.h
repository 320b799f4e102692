#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <vector>

namespace ui {
class KeyedArchiver;
class KeyedUnarchiver;
}  // namespace ui

// The root of the application's records, with the record helpers every record has.
//
// A record describes its fields in a small table per class (full field name, leading
// underscore included, and how to read and write the field). The helpers walk those tables:
// setValues over the record's own class and then each base class in turn, encode and decode
// over the record's own class only.
class Value {
public:
    struct Field {
        QString name;  // as declared: "_uid"
        // The field's value in object form; undefined when the field holds no value.
        std::function<QJsonValue(const Value&)> get;
        // Puts a value into the field (null or undefined empty the field).
        std::function<void(Value&, const QJsonValue&)> set;
        bool archived = true;  // false: kept in memory only, never written by encode
    };
    using FieldTable = std::vector<Field>;

    virtual ~Value() = default;

    // Fills each field of the record and of its bases from the entry named like the field
    // without its first character ("_uid" from "uid"); "desc" is looked up as "description"
    // and "ID" as "id". Absent entries leave their field as it is; values are not converted
    // beyond what the field's type needs.
    void setValues(const QJsonObject& dict);

    // Stores every field of the record's own class that holds a value under its full name.
    void encode(ui::KeyedArchiver& coder) const;
    // Puts the value stored under each field's full name into the field of the record's own
    // class; a field the archive lacks is emptied.
    void decode(const ui::KeyedUnarchiver& coder);

    // The name the record's class is archived under.
    virtual QString className() const = 0;

    // Readings of a service value as a field type.
    // A text: texts as they are, numbers in their decimal form, a flag as "1" or "0";
    // anything else (null, absent, a list, a dictionary) is no text (a null QString).
    static QString textOf(const QJsonValue& value);
    // A flag: JSON true or a non-zero number; a text whose first character, after leading
    // blanks, an optional sign and leading zeros, is "Y", "y", "T", "t" or a digit 1 to 9.
    static bool flagOf(const QJsonValue& value);

protected:
    // The field tables: the record's own class first, then each base class in turn.
    virtual std::vector<const FieldTable*> fieldTables() const = 0;

    // Field-table builders for the usual field types.
    template <class Record>
    static Field textField(const char* name, QString Record::*member, bool archived = true)
    {
        return Field{QString::fromLatin1(name),
                     [member](const Value& v) {
                         const QString& text = static_cast<const Record&>(v).*member;
                         return text.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text);
                     },
                     [member](Value& v, const QJsonValue& value) {
                         static_cast<Record&>(v).*member = textOf(value);
                     },
                     archived};
    }
    template <class Record>
    static Field flagField(const char* name, bool Record::*member)
    {
        return Field{QString::fromLatin1(name),
                     [member](const Value& v) { return QJsonValue((static_cast<const Record&>(v).*member) ? 1 : 0); },
                     [member](Value& v, const QJsonValue& value) { static_cast<Record&>(v).*member = flagOf(value); },
                     true};
    }
    // A field that holds any JSON value as it came; null counts as no value.
    template <class Record>
    static Field jsonField(const char* name, QJsonValue Record::*member)
    {
        return Field{QString::fromLatin1(name),
                     [member](const Value& v) {
                         const QJsonValue& value = static_cast<const Record&>(v).*member;
                         return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
                     },
                     [member](Value& v, const QJsonValue& value) {
                         static_cast<Record&>(v).*member =
                             value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
                     },
                     true};
    }
};
