// The session singleton and the sign-in request.
#include "core/KTSingletonClass.h"

#include "core/Read.h"

#include "core/KTB_UserModel.h"
#include "core/Messages.h"
#include "core/RememberedLogin.h"
#include "core/KTUserInfo.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceRequest.h"
#include "platform/data/FileSystem.h"
#include "platform/data/KeyedArchive.h"

KTSingletonClass* KTSingletonClass::shareSingletonClass()
{
    // Created once, on first use, under the lock the language takes for local statics; the
    // constructor is private, so there is no way to make a second one.
    static KTSingletonClass instance;
    return &instance;
}

KTSingletonClass::KTSingletonClass() = default;
KTSingletonClass::~KTSingletonClass() = default;

void KTSingletonClass::setObj_UserInfo(std::shared_ptr<KTUserInfo> info)
{
    obj_UserInfo_ = std::move(info);
}

QString KTSingletonClass::currentUid() const
{
    return obj_UserInfo_ ? obj_UserInfo_->str_uid() : QString();
}

QString KTSingletonClass::currentSchoolCode() const
{
    if (!obj_UserInfo_)
        return QString();
    const KTB_UserModel* app = obj_UserInfo_->firstUserApp();
    return app ? app->str_schoolcode() : QString();
}

void KTSingletonClass::resetForTesting()
{
    KTSingletonClass* session = shareSingletonClass();
    session->obj_UserInfo_.reset();
    session->str_DeviceStatic_ = QString();
    session->isLogin_ = false;
    session->isCan_ = false;
    session->index_Sex_ = 0;
    session->index_Age_ = 0;
    session->index_Star_ = 0;
    QMBaseTool::resetForTesting();
}

QString KTSingletonClass::userInfoArchivePath()
{
    return ui::FileSystem::documentsDirectory() + QStringLiteral("/infoPlist.plist");
}

void KTSingletonClass::saveUserInfo()
{
    // The record declares archiving but stores no field.
    ui::KeyedArchiver archiver(QStringLiteral("KTUserInfo"));
    archiver.writeToFile(userInfoArchivePath());
}

void KTSingletonClass::getUserInfo()
{
    // Whatever the file holds, the restored record is empty.
    shareSingletonClass()->setObj_UserInfo(std::make_shared<KTUserInfo>());
}

void KTSingletonClass::insertParam(QJsonObject& params, const QString& name, const QString& value)
{
    if (!value.isNull())
        params.insert(name, value);
}

QJsonObject KTSingletonClass::signedInParams()
{
    return signedInParamsForSchool(shareSingletonClass()->currentSchoolCode());
}

QJsonObject KTSingletonClass::signedInParamsForSchool(const QString& schoolcode)
{
    QJsonObject params;
    insertParam(params, QStringLiteral("uid"), shareSingletonClass()->currentUid());
    insertParam(params, QStringLiteral("schoolcode"), schoolcode);
    return params;
}

QJsonObject KTSingletonClass::signedInPageParams(int page)
{
    QJsonObject params = signedInParams();
    params.insert(QStringLiteral("page"), QString::number(page));
    return params;
}

namespace {
// The archived user record after a sign-in: a fresh record of the signed-in user, so that
// nothing of an account signed in earlier survives in it. The last banner answer and the
// push-service identifiers belong to the device, not the account, and are kept.
std::shared_ptr<QMUserModel> signedInRecord(const QJsonObject& record)
{
    const std::shared_ptr<QMUserModel> previous = QMBaseTool::currentUserInfo();
    auto user = std::make_shared<QMUserModel>();
    user->setImagesJson(previous->imagesJson());
    user->setAppid(previous->appid());
    user->setChannel_id(previous->channel_id());
    user->setUser_id(previous->user_id());
    user->setValues(record);
    user->setHasLogin(true);
    return user;
}
}  // namespace

void KTSingletonClass::sendLoginWithUid(const QString& uid, const QString& password, bool save,
                                        std::function<void()> finish)
{
    // The save flag is the caller's remember-me state; the sign-in remembers the id and
    // password whatever it says.
    Q_UNUSED(save);

    QJsonObject params;
    insertParam(params, QStringLiteral("uid"), uid);
    insertParam(params, QStringLiteral("password"), password);
    insertParam(params, QStringLiteral("version"), versionText());
    insertParam(params, QStringLiteral("imei"), shareSingletonClass()->str_DeviceStatic());

    ServiceRequest::send(
        QStringLiteral("KRQM1025"), params, ServiceRequest::kAlertTag, nullptr, nullptr,
        [uid, password, finish = std::move(finish)](const QJsonObject& answer) {
            // An accepted answer without the user's record, or with a record that names no user,
            // signs nobody in: it is refused like any other refusal, and nothing stored changes.
            const QJsonValue first = ServiceRequest::records(answer).at(0);
            if (!first.isObject() || Read::textOrEmpty(first.toObject(), QStringLiteral("uid")).isEmpty()) {
                Messages::showTipAlert(ServiceRequest::message(answer), ServiceRequest::kAlertTag, nullptr);
                return;
            }
            const QJsonObject record = ServiceRequest::firstRecord(answer);

            RememberedLogin::remember(uid, password);

            QMBaseTool::saveUserInfo(signedInRecord(record));

            KTSingletonClass* session = shareSingletonClass();
            session->setIsLogin(true);
            session->setObj_UserInfo(KTUserInfo::withAnswer(record));

            if (finish)
                finish();
        });
}
