#include "core/ServiceRequest.h"

#include "core/Messages.h"
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceConfig.h"
#include "platform/views/AlertView.h"
#include "platform/data/HttpClient.h"
#include "platform/data/Json.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/WeakRef.h"

ServiceRequest::Options ServiceRequest::silent()
{
    Options options;
    options.overlay = false;
    options.checkCode = false;
    options.refusalAlert = false;
    options.failureMessage = false;
    return options;
}

ServiceRequest::Options ServiceRequest::quiet()
{
    Options options;
    options.refusalAlert = false;
    options.failureMessage = false;
    return options;
}

void ServiceRequest::send(const QString& code, const std::optional<QJsonObject>& params, int alertTag,
                          ui::AlertViewDelegate* delegate, QObject* owner, Handler onAccepted)
{
    send(code, params, alertTag, delegate, owner, std::move(onAccepted), Options());
}

std::shared_ptr<ui::HttpClient> ServiceRequest::newClient()
{
    auto client = ui::HttpClient::create();
    client->setAcceptableContentTypes({QStringLiteral("text/plain"), QStringLiteral("text/html")});
    return client;
}

void ServiceRequest::send(const QString& code, const std::optional<QJsonObject>& params, int alertTag,
                          ui::AlertViewDelegate* delegate, QObject* owner, Handler onAccepted,
                          Options options)
{
    auto client = newClient();
    if (options.overlay)
        ui::ProgressHUD::showWithStatus(options.status, true);

    const QJsonObject form = KTSingletonClass::paragramerForJson(params ? &*params : nullptr);

    // The guard tells a released screen apart from a request sent without an owner.
    const ui::WeakRef<QObject> guard(owner);
    auto ownerAlive = [guard] { return !guard.expired(); };

    client->POST(
        ServiceConfig::directURL(code), form,
        [=](const QJsonValue& value) {
            if (options.overlay)
                ui::ProgressHUD::dismiss();
            const QJsonObject answer = value.toObject();
            if (!options.checkCode || isAccepted(answer)) {
                if (onAccepted && ownerAlive())
                    onAccepted(answer);
                return;
            }
            if (options.refusalAlert) {
                // A released screen must not be handed to the alert as its delegate.
                Messages::showTipAlert(message(answer), alertTag, ownerAlive() ? delegate : nullptr);
            }
            if (options.onRefusal && ownerAlive())
                options.onRefusal(answer);
        },
        [=](const ui::HttpFailure&) {
            if (options.failureMessage)
                ui::ProgressHUD::showErrorWithStatus(Messages::kLoadFailed);
            else if (options.overlay)
                ui::ProgressHUD::dismiss();
            if (options.onFailure && ownerAlive())
                options.onFailure();
        });
}

bool ServiceRequest::isAccepted(const QJsonObject& answer)
{
    const QJsonValue code = answer.value(QStringLiteral("code"));
    return code.isString() && code.toString() == QStringLiteral("1");
}

QString ServiceRequest::message(const QJsonObject& answer)
{
    return Read::textOnly(answer, QStringLiteral("msg"));
}

QJsonArray ServiceRequest::records(const QJsonObject& answer)
{
    return ui::Json::arrayOf(answer.value(QStringLiteral("datas")));
}

QJsonObject ServiceRequest::firstRecord(const QJsonObject& answer)
{
    return ui::Json::objectAt(answer.value(QStringLiteral("datas")), 0);
}
