#include "lessons/TeacherCommentViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "core/Value.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "platform/views/TapGestureRecognizer.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(TeacherCommentViewController);

TeacherCommentViewController::TeacherCommentViewController(QObject* parent)
    : KTSuperViewController(parent),
      form_({{QStringLiteral("skill"), QStringLiteral("教学技能未评价"), [this](ui::Button* b) { xing1BtnClick(b); }},
             {QStringLiteral("attitude"), QStringLiteral("服务态度未评价"), [this](ui::Button* b) { xing2BtnClick(b); }},
             {QStringLiteral("health"), QStringLiteral("车内卫生未评价"), [this](ui::Button* b) { xing3BtnClick(b); }}})
{
    registerAction(QStringLiteral("commentBtnClick"), [this](ui::View* sender) { commentBtnClick(sender); });
}

bool TeacherCommentViewController::isRated() const
{
    return aMol_ && Read::integer(aMol_->commentStatus()) == 1;
}

void TeacherCommentViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    nameLab = outlet<ui::Label>(QStringLiteral("nameLab"));
    schoolNameLab = outlet<ui::Label>(QStringLiteral("schoolNameLab"));
    timeLab = outlet<ui::Label>(QStringLiteral("timeLab"));
    xing1_view = outlet(QStringLiteral("xing1_view"));
    xing2_view = outlet(QStringLiteral("xing2_view"));
    xing3_view = outlet(QStringLiteral("xing3_view"));
    commentTv = outlet<ui::TextView>(QStringLiteral("commentTv"));
    commentTvBg = outlet<ui::ImageView>(QStringLiteral("commentTvBg"));
    commetnBtn = outlet<ui::Button>(QStringLiteral("commetnBtn"));

    const auto show = [](ui::Label* label, const QString& text) {
        if (label)
            label->setText(text);
    };
    if (aMol_) {
        show(nameLab, Read::textOrEmpty(aMol_->str_coachname()));
        show(schoolNameLab, Read::textOrEmpty(aMol_->str_schoolname()));
        show(timeLab, QStringLiteral("%1(%2--%3)")
                          .arg(Read::textOrEmpty(aMol_->str_date()), Read::textOrEmpty(aMol_->str_starttime()),
                               Read::textOrEmpty(aMol_->str_endtime())));
    }
    dataArr_.clear();
    form_.setViews({xing1_view, xing2_view, xing3_view}, commetnBtn);
    form_.setCommentBox(commentTv, commentTvBg, kRestingBg, kRestingTv, this);
    sendRequest_LookSelf();
    new ui::TapGestureRecognizer(view(), [this] { tapviewTap(); });
}

void TeacherCommentViewController::tapviewTap()
{
    view()->endEditing();
}

QJsonObject TeacherCommentViewController::bookingParams() const
{
    // The booking's own school, which need not be the learner's first one.
    QJsonObject params =
        KTSingletonClass::signedInParamsForSchool(aMol_ ? Read::textAsItComes(aMol_->str_schoolcode()) : QString());
    if (aMol_)
        KTSingletonClass::insertParam(params, QStringLiteral("orderid"), Read::textAsItComes(aMol_->str_orderid()));
    return params;
}

void TeacherCommentViewController::sendRequest_LookSelf()
{
    ServiceRequest::send(QStringLiteral("KRQM3065"), bookingParams(), ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = Value::dictionaryList(ServiceRequest::records(answer));
                             flashPage();
                         });
}

void TeacherCommentViewController::flashPage()
{
    // A rated booking whose answer holds no record shows unlit rows and no comment.
    if (isRated())
        form_.showRated(dataArr_.value(0), QStringLiteral("comment"));
    else
        form_.showInput();
}

void TeacherCommentViewController::xing1BtnClick(ui::View* sender)
{
    form_.tap(0, sender);
}

void TeacherCommentViewController::xing2BtnClick(ui::View* sender)
{
    form_.tap(1, sender);
}

void TeacherCommentViewController::xing3BtnClick(ui::View* sender)
{
    form_.tap(2, sender);
}

bool TeacherCommentViewController::textViewShouldBeginEditing(ui::TextView* textView)
{
    return form_.beginEditing(textView);
}

bool TeacherCommentViewController::textViewShouldEndEditing(ui::TextView* textView)
{
    return form_.endEditing(textView);
}

void TeacherCommentViewController::textViewDidEndEditing(ui::TextView* textView)
{
    form_.endEditing(textView);
}

void TeacherCommentViewController::commentBtnClick(ui::View*)
{
    if (!form_.checksPass())
        return;

    const QString comment = form_.comment();
    QJsonObject params = bookingParams();
    form_.insertLevels(params);
    params.insert(QStringLiteral("content"), comment);
    ServiceRequest::send(QStringLiteral("KRQM3060"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this, comment](const QJsonObject&) {
                             ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("评价成功"));
                             rated(comment);
                             backAction();
                         });
}

void TeacherCommentViewController::rated(const QString& comment)
{
    // The booking now reads as rated with the comment sent: its row says "查看评论", shows the
    // comment and opens this screen read-only.
    if (!aMol_)
        return;
    aMol_->setCommentStatus(QStringLiteral("1"));
    aMol_->setStr_comment(comment);
    aMol_->computeLayout();
}
