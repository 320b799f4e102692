#include "schools/KTComplaintViewController.h"

#include "core/FormCheck.h"
#include "core/KTSingletonClass.h"
#include "core/QMBaseTool.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/QMUserModel.h"
#include "core/ServiceRequest.h"
#include "platform/system/WeakRef.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/text/TextView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(KTComplaintViewController);

const QString KTComplaintViewController::kSchoolType = QStringLiteral("投诉驾校");
const QString KTComplaintViewController::kExamType = QStringLiteral("投诉考试");
const QString KTComplaintViewController::kSignInFirst = QStringLiteral("请先登录");

KTComplaintViewController::KTComplaintViewController(QObject* parent) : KTSuperViewController(parent) {}

KTComplaintViewController* KTComplaintViewController::pushSchoolComplaint(KTSuperViewController* opener,
                                                                          const QString& schoolcode,
                                                                          const QString& schoolname)
{
    if (!opener)
        return nullptr;
    return opener->pushScreen<KTComplaintViewController>([&](auto& form) {
        form.setTitleType(kSchoolType);
        form.setSchoolcode(schoolcode);
        form.setSchoolname(schoolname);
    });
}

KTComplaintViewController* KTComplaintViewController::pushExamComplaint(KTSuperViewController* opener,
                                                                        const QString& examid)
{
    if (!opener)
        return nullptr;
    return opener->pushScreen<KTComplaintViewController>([&](auto& form) {
        form.setTitleType(kExamType);
        form.setExamid(examid);
    });
}

QString KTComplaintViewController::signedInComplainant()
{
    // The archived record outlives a sign-out and may belong to an earlier user: it names the
    // complainant only while it is the session's signed-in user.
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    const QString uid = QMBaseTool::currentUserInfo()->uid();
    if (!session->isLogin() || uid.isEmpty() || uid != session->currentUid())
        return QString();
    return uid;
}

void KTComplaintViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    backButton = outlet<ui::Button>(QStringLiteral("backButton"));
    sendButton = outlet<ui::Button>(QStringLiteral("sendButton"));
    titleLabels = outlet<ui::Label>(QStringLiteral("titleLabels"));
    tousuView = outlet<ui::TextView>(QStringLiteral("tousuView"));

    if (tousuView) {
        tousuView->setCornerRadius(4);
        tousuView->setBorder(0.5f, Style::lightGrey());
    }
    if (titleLabels)
        titleLabels->setText(titleType_);
    if (backButton) {
        backButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] { backAction(); });
    }
    if (sendButton)
        sendButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] { send(); });
}

void KTComplaintViewController::send()
{
    const QString text = tousuView ? tousuView->text() : QString();
    // A complaint of blanks only says nothing: it is refused like an empty one.
    if (!FormCheck::allPass({{text.trimmed().isEmpty(), "请输入投诉内容"}}))
        return;
    if (titleType_ != kSchoolType && titleType_ != kExamType)
        return;
    const QString uid = signedInComplainant();
    if (!FormCheck::allPass({{uid.isNull(), kSignInFirst}}))
        return;
    const QString complainant = QMBaseTool::currentUserInfo()->username();

    ui::ProgressHUD::showWithStatus(Messages::kLoading, true);
    auto onAnswer = [screen = ui::WeakRef<KTComplaintViewController>(this)](const QJsonObject& answer) {
        if (screen)
            screen->answered(answer);
        else
            ui::ProgressHUD::dismiss();
    };
    if (titleType_ == kSchoolType)
        QMRootViewScrollImagesRequest::schoolComplaintListWithUserId(uid, schoolcode_, schoolname_, complainant, text,
                                                                     onAnswer, [](const QJsonObject&) {});
    else
        QMRootViewScrollImagesRequest::testComplaintListWithUserId(uid, examid_, complainant, text, onAnswer,
                                                                   [](const QJsonObject&) {});
}

void KTComplaintViewController::answered(const QJsonObject& answer)
{
    if (!ServiceRequest::isAccepted(answer)) {
        ui::ProgressHUD::showErrorWithStatus(ServiceRequest::message(answer));
        return;
    }
    ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("投诉成功"));
    backAction();
}
