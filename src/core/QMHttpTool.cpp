#include "core/QMHttpTool.h"

#include "core/Messages.h"
#include "core/ServiceConfig.h"
#include "core/ServiceRequest.h"
#include "platform/data/HttpClient.h"
#include "platform/views/ProgressHUD.h"

#include <QRandomGenerator>

void QMHttpTool::postWithURL(const QString& path, const QJsonObject& params, const QJsonValue& data,
                             Success success, Failure failure)
{
    Q_UNUSED(data);
    Q_UNUSED(failure);
    auto client = ServiceRequest::newClient();
    client->POST(
        ServiceConfig::toolURL(path), params,
        [success = std::move(success)](const QJsonValue& answer) {
            if (success)
                success(answer.toObject());
        },
        [](const ui::HttpFailure&) {
            ui::ProgressHUD::showErrorWithStatus(Messages::kTimedOut);
        });
}

namespace {
// The answer of a tool request without the service's content types: only objects go on.
ui::HttpClient::Success toObject(QMHttpTool::Success success)
{
    return [success = std::move(success)](const QJsonValue& answer) {
        if (success)
            success(answer.toObject());
    };
}

void ignoreFailure(const ui::HttpFailure&) {}

const QString kPngType = QStringLiteral("image/png");
}  // namespace

void QMHttpTool::getWithURL(const QString& path, const QJsonObject& params, Success success, Failure failure)
{
    getWithFullURL(ServiceConfig::toolURL(path), params, std::move(success), std::move(failure));
}

void QMHttpTool::getWithFullURL(const QString& url, const QJsonObject& params, Success success, Failure)
{
    ui::HttpClient::create()->GET(url, params, toObject(std::move(success)), ignoreFailure);
}

void QMHttpTool::postDataWithUrl(const QString& path, const QByteArray& data, const QJsonObject& param,
                                 const QString& my, const QString& two, Success success, Failure)
{
    const QList<ui::HttpClient::FilePart> files{{my, two, kPngType, data}};
    ui::HttpClient::create()->POSTMultipart(ServiceConfig::toolURL(path), param, files,
                                            toObject(std::move(success)), ignoreFailure);
}

void QMHttpTool::postMulDataWithUrl(const QString& path, const QList<QByteArray>& datas, const QJsonObject& param,
                                    Success success, Failure)
{
    QList<ui::HttpClient::FilePart> files;
    for (const QByteArray& data : datas) {
        const QString name = QStringLiteral("usesupload") + QString::number(QRandomGenerator::global()->bounded(100));
        files.append({name, name + QStringLiteral(".png"), kPngType, data});
    }
    ui::HttpClient::create()->POSTMultipart(ServiceConfig::toolURL(path), param, files,
                                            toObject(std::move(success)), ignoreFailure);
}
