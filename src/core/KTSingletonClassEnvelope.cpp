// The request envelope and the version text of KTSingletonClass.
#include "core/KTSingletonClass.h"

#include "core/ServiceConfig.h"
#include "platform/data/Bundle.h"
#include "platform/data/Json.h"

#include <QJsonArray>

QJsonObject KTSingletonClass::paragramerForJson(const QJsonObject* params)
{
    QJsonArray datas;
    if (params)
        datas.append(*params);
    const QJsonObject envelope{
        {QStringLiteral("datas"), datas},
        {QStringLiteral("authid"), ServiceConfig::authid()},
    };
    return QJsonObject{{QStringLiteral("content"), QString::fromUtf8(ui::Json::compact(envelope))}};
}

QString KTSingletonClass::versionText()
{
    const QJsonValue version =
        ui::Bundle::main().infoDictionary().value(QStringLiteral("CFBundleShortVersionString"));
    return version.toString().remove(QLatin1Char('.'));
}
