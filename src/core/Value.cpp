#include "core/Value.h"

#include "platform/data/KeyedArchive.h"

#include <QLocale>

#include <cmath>

namespace {
QString entryNameFor(const QString& fieldName)
{
    const QString name = fieldName.mid(1);
    if (name == QLatin1String("desc"))
        return QStringLiteral("description");
    if (name == QLatin1String("ID"))
        return QStringLiteral("id");
    return name;
}
}  // namespace

void Value::setValues(const QJsonObject& dict)
{
    for (const FieldTable* table : fieldTables()) {
        for (const Field& field : *table) {
            const auto it = dict.constFind(entryNameFor(field.name));
            if (it == dict.constEnd())
                continue;
            field.set(*this, it.value());
        }
    }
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

QString Value::textOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String: {
        const QString text = value.toString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::abs(number) < 9007199254740992.0 && std::trunc(number) == number)
            return QString::number(qint64(number));
        // The shortest text that reads back as the same number: 0.1, not 0.10000000000000001.
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}

bool Value::flagOf(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (!value.isString())
        return false;
    const QString text = value.toString();
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')
                               || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')
                               || text[i] == QLatin1Char('\v') || text[i] == QLatin1Char('\f')))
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
