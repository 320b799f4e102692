#include "core/KTB_UserModel.h"

#include "core/Value.h"

std::shared_ptr<KTB_UserModel> KTB_UserModel::withAnswer(const QJsonObject& app)
{
    auto model = std::make_shared<KTB_UserModel>();
    model->str_appcode_ = Value::textOf(app.value(QLatin1String("appcode")));
    model->str_appname_ = Value::textOf(app.value(QLatin1String("appname")));
    model->str_auth_ = Value::textOf(app.value(QLatin1String("auth")));
    model->str_durl_ = Value::textOf(app.value(QLatin1String("durl")));
    model->str_recordcode_ = Value::textOf(app.value(QLatin1String("recordcode")));
    model->str_schoolcode_ = Value::textOf(app.value(QLatin1String("schoolcode")));
    model->str_schoolname_ = Value::textOf(app.value(QLatin1String("schoolname")));
    model->str_syscode_ = Value::textOf(app.value(QLatin1String("syscode")));
    model->str_usercode_ = Value::textOf(app.value(QLatin1String("usercode")));
    model->str_weburl_ = Value::textOf(app.value(QLatin1String("weburl")));
    return model;
}
