#include "schools/CommentViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "core/Value.h"
#include "platform/data/ImageLoader.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "schools/KTComplaintViewController.h"
#include "shared/StarRow.h"
#include "schools/SchoolCommentViewController.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(CommentViewController);

CommentViewController::CommentViewController(QObject* parent)
    : KTSuperViewController(parent),
      form_({{QStringLiteral("skill"), QStringLiteral("培训水平未评价"), [this](ui::Button* b) { xing1BtnClick(b); }},
             {QStringLiteral("environment"), QStringLiteral("学校环境未评价"), [this](ui::Button* b) { xing2BtnClick(b); }},
             {QStringLiteral("car"), QStringLiteral("车辆设备未评价"), [this](ui::Button* b) { xing3BtnClick(b); }},
             {QStringLiteral("service"), QStringLiteral("服务态度未评价"), [this](ui::Button* b) { xing4BtnClick(b); }}})
{
    registerAction(QStringLiteral("commentBtnClick"), [this](ui::View* sender) { commentBtnClick(sender); });
}

QString CommentViewController::commentSchoolCode() const
{
    return Read::textOrEmpty(schoolDic_, QStringLiteral("schoolcode"));
}

void CommentViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    logoImg = outlet<ui::ImageView>(QStringLiteral("logoImg"));
    nameLab = outlet<ui::Label>(QStringLiteral("nameLab"));
    commetView = outlet(QStringLiteral("commetView"));
    numLab = outlet<ui::Label>(QStringLiteral("numLab"));
    disLab = outlet<ui::Label>(QStringLiteral("disLab"));
    xing1_view = outlet(QStringLiteral("xing1_view"));
    xing2_view = outlet(QStringLiteral("xing2_view"));
    xing3_view = outlet(QStringLiteral("xing3_view"));
    xing4_view = outlet(QStringLiteral("xing4_view"));
    commetnBtn = outlet<ui::Button>(QStringLiteral("commetnBtn"));
    tousuButton = outlet<ui::Button>(QStringLiteral("tousuButton"));

    if (tousuButton) {
        tousuButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] {
            KTComplaintViewController::pushSchoolComplaint(this, Read::textOrEmpty(schoolDic_, QStringLiteral("schoolcode")),
                                                           Read::textOrEmpty(schoolDic_, QStringLiteral("schoolname")));
        });
    }

    ui::ImageLoader::shared().setImage(logoImg, Read::textOrEmpty(schoolDic_, QStringLiteral("imgpath")),
                                       ui::Image::named(QStringLiteral("tempImg")));
    if (nameLab)
        nameLab->setText(Read::textOrEmpty(schoolDic_, QStringLiteral("schoolname")));
    StarRow::addGradeStars(commetView, 0, 2, SchoolCommentViewController::gradeOf(schoolDic_));
    if (numLab)
        numLab->setText(SchoolCommentViewController::enrolmentText(schoolDic_));
    if (disLab)
        disLab->setText(SchoolCommentViewController::addressText(schoolDic_));

    form_.setViews({xing1_view, xing2_view, xing3_view, xing4_view}, commetnBtn);
    sendRequest_LookSelf();
}

void CommentViewController::sendRequest_LookSelf()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("commentschoolcode"), commentSchoolCode());
    ServiceRequest::send(QStringLiteral("KRQM30115"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = Value::dictionaryList(ServiceRequest::records(answer));
                             flashPage();
                         });
}

void CommentViewController::flashPage()
{
    // Rated before: the earlier levels, read-only; a null level reads as 0.
    if (!dataArr_.isEmpty())
        form_.showRated(dataArr_.first());
    else
        form_.showInput();
}

void CommentViewController::xing1BtnClick(ui::View* sender)
{
    form_.tap(0, sender);
}

void CommentViewController::xing2BtnClick(ui::View* sender)
{
    form_.tap(1, sender);
}

void CommentViewController::xing3BtnClick(ui::View* sender)
{
    form_.tap(2, sender);
}

void CommentViewController::xing4BtnClick(ui::View* sender)
{
    form_.tap(3, sender);
}

void CommentViewController::commentBtnClick(ui::View*)
{
    // A missing level is a failed input check: the overlay's error message, nothing sent.
    if (!form_.checksPass())
        return;

    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("commentschoolcode"), commentSchoolCode());
    form_.insertLevels(params);
    params.insert(QStringLiteral("comment"), QString());
    ServiceRequest::send(QStringLiteral("KRQM30120"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject&) {
                             ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("评价成功"));
                             backAction();
                         });
}
