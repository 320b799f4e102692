#pragma once
#include "core/Read.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class KeyedArchiver;
class KeyedUnarchiver;
}  // namespace ui

// The root of the application's records, with the record helpers every record has.
//
// A record describes its fields in a small table per class: the field's full name (leading
// underscore included), the dictionary entry that fills it, and how the field is read and
// written, made by one of the field builders below, each of which applies one reader rule
// (core/Read.h). The helpers walk those tables: setValues over the record's own class and
// then each base class in turn, encode and decode over the record's own class only.
//
// Adding a record:
//
//   class KTE_TeacherModel : public Value {
//   public:
//       QString str_coachid;
//       QString str_coachImg;
//       qint64 index_coachstar = 0;
//
//   protected:
//       std::vector<const FieldTable*> fieldTables() const override
//       {
//           static const FieldTable table = {
//               textField("str_coachid", &KTE_TeacherModel::str_coachid).fromEntry("coachid"),
//               textOrEmptyField("str_coachImg", &KTE_TeacherModel::str_coachImg).fromEntry("coachimg"),
//               integerField("index_coachstar", &KTE_TeacherModel::index_coachstar).fromEntry("coachstar"),
//           };
//           return {&table};  // a derived record lists its own table, then its base's tables
//       }
//   };
//
//   auto coach = Value::filled<KTE_TeacherModel>(record);   // a new record, by setValues
//   auto coaches = Value::filledList<KTE_TeacherModel>(records);   // one per element
//
// Without fromEntry a field is filled from the entry named like the field without its first
// character ("_uid" from "uid"; "_desc" from "description" and "_ID" from "id"). A record
// that is archived names its class in className and gives its fields their archive names.
class Value {
public:
    // Records a list read from an answer keeps at most: far more than anyone scrolls through,
    // and few enough that the records and their rows cost little. The elements past it make no
    // record. Every list of the service's records keeps it, the paged lists included.
    static constexpr int kMaxListRecords = 2000;

    struct Field {
        QString name;  // as declared: "_uid"; the key it is archived under
        QString entry;  // the dictionary entry that fills it: "uid"
        // The field's value in object form; undefined when the field holds no value.
        std::function<QJsonValue(const Value&)> get;
        // Puts a value into the field by the field's rule (null or undefined empty the field).
        std::function<void(Value&, const QJsonValue&)> set;
        bool archived = true;  // false: kept in memory only, never written by encode

        // The same field filled from another entry.
        Field fromEntry(const char* entryName) &&
        {
            entry = QString::fromLatin1(entryName);
            return std::move(*this);
        }
    };
    using FieldTable = std::vector<Field>;

    virtual ~Value() = default;

    // A new record of that type, filled by setValues.
    template <class Record>
    static std::shared_ptr<Record> filled(const QJsonObject& dict)
    {
        auto record = std::make_shared<Record>();
        record->setValues(dict);
        return record;
    }

    // A new record of that type per element of `list`, in order and for the first
    // kMaxListRecords elements at most, each made by `make` from the element's dictionary
    // (filled by setValues unless told otherwise; an element that is not a dictionary gives an
    // empty dictionary).
    template <class Record, class Make = std::shared_ptr<Record> (*)(const QJsonObject&)>
        requires std::invocable<Make, const QJsonObject&>
    static QList<std::shared_ptr<Record>> filledList(const QJsonArray& list, Make make = &filled<Record>)
    {
        return filledList<Record>(list, kMaxListRecords, std::move(make));
    }
    // The same for the first `limit` elements at most, for a list that has less room left:
    // the elements past it make no record.
    template <class Record, class Make = std::shared_ptr<Record> (*)(const QJsonObject&)>
    static QList<std::shared_ptr<Record>> filledList(const QJsonArray& list, qsizetype limit, Make make = &filled<Record>)
    {
        return madeList<std::shared_ptr<Record>>(list, limit, make);
    }

    // The dictionaries of `list`, in order and for the first kMaxListRecords elements at most,
    // for a screen that keeps its records as they came (an element that is not a dictionary
    // gives an empty dictionary).
    static QList<QJsonObject> dictionaryList(const QJsonArray& list)
    {
        return madeList<QJsonObject>(list, kMaxListRecords, [](const QJsonObject& dict) { return dict; });
    }

    // Fills each field of the record and of its bases from its entry. Absent entries leave
    // their field as it is; a present value is put in by the field's rule.
    void setValues(const QJsonObject& dict);

    // A dictionary of every field of the record's class and its bases that holds a value,
    // each under the field's name without its first character ("_uid" gives "uid"), in
    // object form (a flag as the number 1 or 0).
    QJsonObject values() const;

    // Stores every field of the record's own class that holds a value under its full name.
    void encode(ui::KeyedArchiver& coder) const;
    // Puts the value stored under each field's full name into the field of the record's own
    // class; a field the archive lacks is emptied.
    void decode(const ui::KeyedUnarchiver& coder);

    // The name the record's class is archived under (empty for records never archived).
    virtual QString className() const { return QString(); }

protected:
    // The field tables: the record's own class first, then each base class in turn.
    virtual std::vector<const FieldTable*> fieldTables() const = 0;

    // Field builders, one per reader rule.

    // A text field taking the value as it comes (Read::textAsItComes): null empties it.
    template <class Record>
    static Field textField(const char* name, QString Record::*member, bool archived = true)
    {
        return textFieldBy(name, member, archived, &Read::textAsItComes);
    }
    // A text field by the null rule (Read::textOrEmpty): null gives the empty text.
    template <class Record>
    static Field textOrEmptyField(const char* name, QString Record::*member, bool archived = true)
    {
        return textFieldBy(name, member, archived, &Read::textOrEmpty);
    }
    // A flag field (Read::flag), archived as the number 1 or 0.
    template <class Record>
    static Field flagField(const char* name, bool Record::*member)
    {
        return Field{QString::fromLatin1(name), entryNameFor(name),
                     [member](const Value& v) { return QJsonValue((static_cast<const Record&>(v).*member) ? 1 : 0); },
                     [member](Value& v, const QJsonValue& value) { static_cast<Record&>(v).*member = Read::flag(value); },
                     true};
    }
    // An integer field (Read::integer), archived as a number.
    template <class Record, class Integer>
    static Field integerField(const char* name, Integer Record::*member)
    {
        return Field{QString::fromLatin1(name), entryNameFor(name),
                     [member](const Value& v) { return QJsonValue(qint64(static_cast<const Record&>(v).*member)); },
                     [member](Value& v, const QJsonValue& value) {
                         static_cast<Record&>(v).*member = Integer(Read::integer(value));
                     },
                     true};
    }
    // A field that holds any JSON value as it came; null counts as no value.
    template <class Record>
    static Field jsonField(const char* name, QJsonValue Record::*member)
    {
        return Field{QString::fromLatin1(name), entryNameFor(name),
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
    // A list of records, one per element of the entry's list, in order and at most
    // kMaxListRecords, each filled by setValues (an element that is not a dictionary gives an
    // empty record; a value that is not a list an empty list). Kept in memory only.
    template <class Record, class Item>
    static Field recordListField(const char* name, QList<std::shared_ptr<Item>> Record::*member)
    {
        return Field{QString::fromLatin1(name), entryNameFor(name),
                     [](const Value&) { return QJsonValue(QJsonValue::Undefined); },
                     [member](Value& v, const QJsonValue& value) {
                         static_cast<Record&>(v).*member = filledList<Item>(value.toArray());
                     },
                     false};
    }

private:
    static QString entryNameFor(const char* fieldName);

    // One item made by `make` from the dictionary of each of the first `limit` elements of
    // `list` at most: the one walk every list reader takes.
    template <class Item, class Make>
    static QList<Item> madeList(const QJsonArray& list, qsizetype limit, Make&& make)
    {
        const qsizetype count = std::clamp<qsizetype>(limit, 0, list.size());
        QList<Item> items;
        items.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            items.append(make(list.at(i).toObject()));
        return items;
    }

    template <class Record>
    static Field textFieldBy(const char* name, QString Record::*member, bool archived,
                             QString (*read)(const QJsonValue&))
    {
        return Field{QString::fromLatin1(name), entryNameFor(name),
                     [member](const Value& v) {
                         const QString& text = static_cast<const Record&>(v).*member;
                         return text.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text);
                     },
                     [member, read](Value& v, const QJsonValue& value) { static_cast<Record&>(v).*member = read(value); },
                     archived};
    }
};
