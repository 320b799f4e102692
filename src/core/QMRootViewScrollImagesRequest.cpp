#include "core/QMRootViewScrollImagesRequest.h"

#include "core/KTSingletonClass.h"
#include "core/PagedList.h"
#include "core/QMHttpTool.h"
#include "core/QMSingleTool.h"
#include "core/ServiceRequest.h"
#include "platform/views/ProgressHUD.h"

#include <QJsonValue>
#include <initializer_list>
#include <utility>

namespace {

using Success = QMRootViewScrollImagesRequest::Success;
using Failure = QMRootViewScrollImagesRequest::Failure;

// The parameter object, key by key; a null text is left out.
QJsonObject parameters(std::initializer_list<std::pair<const char*, QJsonValue>> entries)
{
    QJsonObject params;
    for (const auto& [key, value] : entries) {
        if (value.isNull() || value.isUndefined())
            continue;
        params.insert(QLatin1String(key), value);
    }
    return params;
}

// A text argument as a parameter value: a null text becomes a null value, which is left out.
QJsonValue text(const QString& value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

void send(const QString& code, const QJsonObject& params, QMHttpTool::Success onAnswer, Failure failure)
{
    QMHttpTool::postWithURL(code, KTSingletonClass::paragramerForJson(params), QJsonValue(),
                            std::move(onAnswer), std::move(failure));
}

// Only an accepted answer ("code" "1") reaches the caller; a refusal shows its "msg".
void sendAccepted(const QString& code, const QJsonObject& params, Success success, Failure failure)
{
    send(code, params,
         [success = std::move(success)](const QJsonObject& answer) {
             if (ServiceRequest::isAccepted(answer)) {
                 if (success)
                     success(answer);
                 return;
             }
             ui::ProgressHUD::showErrorWithStatus(ServiceRequest::message(answer));
         },
         std::move(failure));
}

// Every answer reaches the caller as it came.
void sendAll(const QString& code, const QJsonObject& params, Success success, Failure failure)
{
    send(code, params,
         [success = std::move(success)](const QJsonObject& answer) {
             if (success)
                 success(answer);
         },
         std::move(failure));
}

QJsonValue deviceIdentifier()
{
    return text(KTSingletonClass::shareSingletonClass()->str_DeviceStatic());
}

QJsonValue signedInUid()
{
    return text(KTSingletonClass::shareSingletonClass()->currentUid());
}

}  // namespace

void QMRootViewScrollImagesRequest::getTopScrollViewImagesRequestSuccess(Success success, Failure failure)
{
    sendAccepted(QStringLiteral("KRQM1070"),
                 parameters({{"plat", QStringLiteral("2")},
                             {"Imei", deviceIdentifier()},
                             {"version", text(KTSingletonClass::versionText())}}),
                 std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::bindingBaiduIdWithQomarIdRequestSuccess(Success success, Failure failure)
{
    const QMSingleTool* tool = QMSingleTool::sharedInstance();
    sendAccepted(QStringLiteral("KRQM1045"),
                 parameters({{"uid", signedInUid()},
                             {"channelid", text(tool->channel_id())},
                             {"baiduuid", text(tool->user_id())},
                             {"Imei", deviceIdentifier()},
                             {"version", text(KTSingletonClass::versionText())}}),
                 std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::getSearchSchoolListWithKey(const QString& key, int page, Success success,
                                                              Failure failure)
{
    sendAccepted(QStringLiteral("KRQM3032"),
                 parameters({{"uid", signedInUid()},
                             {"data", text(key)},
                             {"pageSize", PagedListBase::kPageSize},
                             {"pageNumber", page}}),
                 std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::getCodeForgetWithUserId(const QString& uid, const QString& emailOrPhone,
                                                           Success success, Failure failure)
{
    sendAccepted(QStringLiteral("KRQM1031"),
                 parameters({{"uid", text(uid)}, {"receiveAddress", text(emailOrPhone)}}),
                 std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::changePassWordWithUserId(const QString& uid, const QString& passWord,
                                                            Success success, Failure failure)
{
    sendAccepted(QStringLiteral("KRQM1032"),
                 parameters({{"uid", text(uid)}, {"password", text(passWord)}}),
                 std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::getTestComplaintListWithUserId(const QString& uid, Success success,
                                                                  Failure failure)
{
    sendAll(QStringLiteral("KRQM30130"), parameters({{"uid", text(uid)}}), std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::getSchoolComplaintListWithUserId(const QString& uid, Success success,
                                                                    Failure failure)
{
    sendAll(QStringLiteral("KRQM30135"), parameters({{"uid", text(uid)}}), std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::testComplaintListWithUserId(const QString& uid, const QString& examid,
                                                               const QString& complaint_user,
                                                               const QString& complaint_desc, Success success,
                                                               Failure failure)
{
    sendAll(QStringLiteral("KRQM3089"),
            parameters({{"uid", text(uid)},
                        {"examid", text(examid)},
                        {"complaint_user", text(complaint_user)},
                        {"complaint_desc", text(complaint_desc)}}),
            std::move(success), std::move(failure));
}

void QMRootViewScrollImagesRequest::schoolComplaintListWithUserId(const QString& uid, const QString& schoolcode,
                                                                 const QString& schoolname,
                                                                 const QString& complaint_user,
                                                                 const QString& complaint_desc, Success success,
                                                                 Failure failure)
{
    sendAll(QStringLiteral("KRQM30125"),
            parameters({{"uid", text(uid)},
                        {"schoolcode", text(schoolcode)},
                        {"schoolname", text(schoolname)},
                        {"complaint_user", text(complaint_user)},
                        {"complaint_desc", text(complaint_desc)}}),
            std::move(success), std::move(failure));
}
