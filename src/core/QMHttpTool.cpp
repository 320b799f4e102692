#include "core/QMHttpTool.h"

#include "core/KTMessages.h"
#include "core/ServiceConfig.h"
#include "core/ServiceRequest.h"
#include "platform/data/HttpClient.h"
#include "platform/views/ProgressHUD.h"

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
            ui::ProgressHUD::showErrorWithStatus(KTMessages::kTimedOut);
        });
}
