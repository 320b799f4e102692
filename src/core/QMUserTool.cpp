#include "core/QMUserTool.h"

#include "core/QMHttpTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceConfig.h"
#include "core/ServiceRequest.h"
#include "platform/views/ProgressHUD.h"

#include <QJsonArray>

namespace {

// The service's fixed path segment, which these older addresses repeat as their query.
const QString kTenantSegment = QStringLiteral("9RkkkkWpTn6");

// Sends the bare fields; only an accepted answer reaches `accepted`, a refusal shows its "msg".
void send(const QString& code, const QJsonObject& params, std::function<void(const QJsonObject&)> accepted,
          QMUserTool::Failure failure)
{
    const QJsonObject fields{{QStringLiteral("datas"), QJsonArray{params}},
                             {QStringLiteral("authid"), ServiceConfig::authid()}};
    QMHttpTool::postWithURL(
        QMUserTool::pathForCode(code), fields, QJsonValue(),
        [accepted = std::move(accepted)](const QJsonObject& answer) {
            if (!ServiceRequest::isAccepted(answer)) {
                ui::ProgressHUD::showErrorWithStatus(ServiceRequest::message(answer));
                return;
            }
            if (accepted)
                accepted(answer);
        },
        std::move(failure));
}

}  // namespace

QString QMUserTool::pathForCode(const QString& code)
{
    return code + QStringLiteral("/?") + kTenantSegment;
}

void QMUserTool::registWithUserName(const QString& username, const QString& email, const QString& password,
                                    Success success, Failure failure)
{
    QJsonObject params;
    params.insert(QStringLiteral("username"), username);
    params.insert(QStringLiteral("email"), email);
    params.insert(QStringLiteral("password"), password);
    send(QStringLiteral("KRQM14"), params, std::move(success), std::move(failure));
}

void QMUserTool::loginWithUserName(const QString& username, const QString& password, UserSuccess success,
                                   Failure failure)
{
    QJsonObject params;
    params.insert(QStringLiteral("account"), username);
    params.insert(QStringLiteral("password"), password);
    params.insert(QStringLiteral("version"), QStringLiteral("1"));
    params.insert(QStringLiteral("imei"), QStringLiteral("1"));
    send(QStringLiteral("KRQM15"), params,
         [success = std::move(success)](const QJsonObject& answer) {
             if (success)
                 success(QMUserModel::userWithDict(ServiceRequest::firstRecord(answer)));
         },
         std::move(failure));
}
