#include "schools/CommentViewController.h"

#include "core/FormCheck.h"
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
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

CommentViewController::CommentViewController(QObject* parent) : KTSuperViewController(parent)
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

    sendRequest_LookSelf();
}

void CommentViewController::sendRequest_LookSelf()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("commentschoolcode"), commentSchoolCode());
    ServiceRequest::send(QStringLiteral("KRQM30115"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_.clear();
                             for (const QJsonValue& record : ServiceRequest::records(answer))
                                 dataArr_.append(record.toObject());
                             flashPage();
                         });
}

void CommentViewController::flashPage()
{
    if (!dataArr_.isEmpty()) {
        // Rated before: the earlier levels, read-only; a null level reads as 0.
        if (commetnBtn)
            commetnBtn->setHidden(true);
        const QJsonObject& earlier = dataArr_.first();
        const auto level = [&earlier](const char* key) { return Read::integer(earlier.value(QLatin1String(key))); };
        StarRow::showLevel(xing1_view, level("skill"));
        StarRow::showLevel(xing2_view, level("environment"));
        StarRow::showLevel(xing3_view, level("car"));
        StarRow::showLevel(xing4_view, level("service"));
        return;
    }
    if (commetnBtn)
        commetnBtn->setHidden(false);
    StarRow::showButtons(xing1_view, [this](ui::Button* sender) { xing1BtnClick(sender); });
    StarRow::showButtons(xing2_view, [this](ui::Button* sender) { xing2BtnClick(sender); });
    StarRow::showButtons(xing3_view, [this](ui::Button* sender) { xing3BtnClick(sender); });
    StarRow::showButtons(xing4_view, [this](ui::Button* sender) { xing4BtnClick(sender); });
}

void CommentViewController::xing1BtnClick(ui::View* sender)
{
    level1_ = StarRow::tap(sender, level1_);
}

void CommentViewController::xing2BtnClick(ui::View* sender)
{
    level2_ = StarRow::tap(sender, level2_);
}

void CommentViewController::xing3BtnClick(ui::View* sender)
{
    level3_ = StarRow::tap(sender, level3_);
}

void CommentViewController::xing4BtnClick(ui::View* sender)
{
    level4_ = StarRow::tap(sender, level4_);
}

void CommentViewController::commentBtnClick(ui::View*)
{
    // A missing level is a failed input check: the overlay's error message, nothing sent.
    if (!FormCheck::allPass({
            {level1_ == 0, "培训水平未评价"},
            {level2_ == 0, "学校环境未评价"},
            {level3_ == 0, "车辆设备未评价"},
            {level4_ == 0, "服务态度未评价"},
        }))
        return;

    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("commentschoolcode"), commentSchoolCode());
    params.insert(QStringLiteral("skill"), QString::number(level1_));
    params.insert(QStringLiteral("environment"), QString::number(level2_));
    params.insert(QStringLiteral("car"), QString::number(level3_));
    params.insert(QStringLiteral("service"), QString::number(level4_));
    params.insert(QStringLiteral("comment"), QString());
    ServiceRequest::send(QStringLiteral("KRQM30120"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject&) {
                             ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("评价成功"));
                             backAction();
                         });
}
