#include "lessons/OrderRequest.h"

#include "core/Messages.h"
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/KTE_TeacherClassModel.h"

const QString OrderRequest::kCode = QStringLiteral("KRQM3040");
const QString OrderRequest::kSuccessMessage =
    QStringLiteral("订单提交成功后，请准时参加培训，否则按爽约处理；若想取消订单，需要提前4小时。");

QJsonObject OrderRequest::parameters(const KTE_TeacherClassModel& duty, const QString& schoolCode)
{
    const QString uid = KTSingletonClass::shareSingletonClass()->currentUid();
    return QJsonObject{{QStringLiteral("uid"), uid.isNull() ? QString(QStringLiteral("")) : uid},
                       {QStringLiteral("dutyid"), Read::textOrEmpty(duty.str_dutyid())},
                       {QStringLiteral("schoolcode"), schoolCode.isNull() ? QString(QStringLiteral("")) : schoolCode}};
}

void OrderRequest::send(const KTE_TeacherClassModel& duty, const QString& schoolCode,
                          ui::AlertViewDelegate* delegate, QObject* owner)
{
    ServiceRequest::send(kCode, parameters(duty, schoolCode), ServiceRequest::kAlertTag, delegate, owner,
                         [](const QJsonObject&) {
                             // The booking rules: no tag, no delegate.
                             Messages::showTipAlert(kSuccessMessage, 0, nullptr);
                         });
}
