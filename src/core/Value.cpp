#include "core/Value.h"

#include "platform/data/KeyedArchive.h"

QString Value::entryNameFor(const char* fieldName)
{
    const QString name = QString::fromLatin1(fieldName).mid(1);
    if (name == QLatin1String("desc"))
        return QStringLiteral("description");
    if (name == QLatin1String("ID"))
        return QStringLiteral("id");
    return name;
}

void Value::setValues(const QJsonObject& dict)
{
    for (const FieldTable* table : fieldTables()) {
        for (const Field& field : *table) {
            const auto it = dict.constFind(field.entry);
            if (it == dict.constEnd())
                continue;
            field.set(*this, it.value());
        }
    }
}

QJsonObject Value::values() const
{
    QJsonObject dict;
    for (const FieldTable* table : fieldTables()) {
        for (const Field& field : *table) {
            const QJsonValue value = field.get(*this);
            if (!value.isUndefined() && !value.isNull())
                dict.insert(field.name.mid(1), value);
        }
    }
    return dict;
}

void Value::encode(ui::KeyedArchiver& coder) const
{
    const std::vector<const FieldTable*> tables = fieldTables();
    if (tables.empty())
        return;
    for (const Field& field : *tables.front()) {
        if (field.archived)
            coder.encodeObject(field.get(*this), field.name);
    }
}

void Value::decode(const ui::KeyedUnarchiver& coder)
{
    const std::vector<const FieldTable*> tables = fieldTables();
    if (tables.empty())
        return;
    for (const Field& field : *tables.front()) {
        if (field.archived)
            field.set(*this, coder.decodeObjectForKey(field.name));
    }
}
