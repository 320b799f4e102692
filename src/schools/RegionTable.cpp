#include "schools/RegionTable.h"

#include "core/Read.h"
#include "platform/data/Bundle.h"
#include "platform/data/Json.h"

#include <QFile>

QJsonObject RegionTable::load()
{
    QFile file(ui::Bundle::main().pathForResource(QStringLiteral("area_json"), QStringLiteral("txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

QJsonObject RegionTable::parse(const QByteArray& text)
{
    return ui::Json::parseObject(text);
}

QJsonArray RegionTable::provinces(const QJsonObject& areaDic)
{
    return ui::Json::arrayOf(areaDic.value(QStringLiteral("citylist")));
}

QJsonArray RegionTable::cities(const QJsonObject& areaDic, int provinceIndex)
{
    return ui::Json::arrayOf(ui::Json::objectAt(provinces(areaDic), provinceIndex).value(QStringLiteral("c")));
}

QJsonArray RegionTable::counties(const QJsonObject& areaDic, int provinceIndex, int cityIndex)
{
    return ui::Json::arrayOf(ui::Json::objectAt(cities(areaDic, provinceIndex), cityIndex).value(QStringLiteral("a")));
}

QString RegionTable::nameAt(const QJsonArray& entries, int index, const QString& key)
{
    return Read::textOnly(ui::Json::objectAt(entries, index), key);
}
