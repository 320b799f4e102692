#include "core/KTB_UserModel.h"

std::shared_ptr<KTB_UserModel> KTB_UserModel::withAnswer(const QJsonObject& app)
{
    return filled<KTB_UserModel>(app);
}

namespace {
const QLatin1String kLearnerCode("app01_nm");
const QLatin1String kCoachCode("app02_nm");
}  // namespace

KTB_UserModel::Role KTB_UserModel::role() const
{
    if (str_appcode_ == kLearnerCode)
        return Role::Learner;
    if (str_appcode_ == kCoachCode)
        return Role::Coach;
    return Role::Other;
}

void KTB_UserModel::setRole(Role role)
{
    switch (role) {
    case Role::Learner:
        str_appcode_ = kLearnerCode;
        break;
    case Role::Coach:
        str_appcode_ = kCoachCode;
        break;
    case Role::Other:
        str_appcode_ = QString();
        break;
    }
}

std::vector<const Value::FieldTable*> KTB_UserModel::fieldTables() const
{
    static const FieldTable table = {
        textField("str_appcode", &KTB_UserModel::str_appcode_).fromEntry("appcode"),
        textField("str_appname", &KTB_UserModel::str_appname_).fromEntry("appname"),
        textField("str_auth", &KTB_UserModel::str_auth_).fromEntry("auth"),
        textField("str_durl", &KTB_UserModel::str_durl_).fromEntry("durl"),
        textField("str_recordcode", &KTB_UserModel::str_recordcode_).fromEntry("recordcode"),
        textField("str_schoolcode", &KTB_UserModel::str_schoolcode_).fromEntry("schoolcode"),
        textField("str_schoolname", &KTB_UserModel::str_schoolname_).fromEntry("schoolname"),
        textField("str_syscode", &KTB_UserModel::str_syscode_).fromEntry("syscode"),
        textField("str_usercode", &KTB_UserModel::str_usercode_).fromEntry("usercode"),
        textField("str_weburl", &KTB_UserModel::str_weburl_).fromEntry("weburl"),
    };
    return {&table};
}
