#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The region table the region picker lists: the resource "area_json" of type "txt", one JSON
// object whose "citylist" holds the provinces ("p" name, "c" cities), each city a "n" name
// and "a" counties, each county a "s" name. Entries are addressed by position only.
//
// Every read is bounds-checked: a position past the end, a missing or non-list "c"/"a", an
// entry that is not an object and a name that is not a text all read as nothing (no
// entries, an empty name), so a table that does not match lists no rows where it has no
// data.
class RegionTable {
public:
    // The parsed resource, or an empty object when it is missing or not a JSON object.
    static QJsonObject load();
    // The parsed text, or an empty object when it is not a JSON object.
    static QJsonObject parse(const QByteArray& text);

    // The entries of each level.
    static QJsonArray provinces(const QJsonObject& areaDic);
    static QJsonArray cities(const QJsonObject& areaDic, int provinceIndex);
    static QJsonArray counties(const QJsonObject& areaDic, int provinceIndex, int cityIndex);

    // The name of an entry: "p", "n" or "s" of the element at `index`; empty outside the list.
    static QString nameAt(const QJsonArray& entries, int index, const QString& key);
};
