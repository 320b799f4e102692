#include "schools/ExamCommentViewController.h"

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
#include "schools/KTComplaintViewController.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(ExamCommentViewController);

namespace {

constexpr int kSafetySubject = 3;

}  // namespace

ExamCommentViewController::ExamCommentViewController(QObject* parent)
    : KTSuperViewController(parent),
      form_({{QStringLiteral("roomstar"), QStringLiteral("考场情况未评价"), [this](ui::Button* b) { xing1BtnClick(b); }},
             {QStringLiteral("examinerstar"), QStringLiteral("考场人员未评价"), [this](ui::Button* b) { xing2BtnClick(b); }},
             {QStringLiteral("saferstar"), QStringLiteral("安全人员未评价"), [this](ui::Button* b) { xing3BtnClick(b); }}})
{
    registerAction(QStringLiteral("commentBtnClick"), [this](ui::View* sender) { commentBtnClick(sender); });
}

int ExamCommentViewController::subject() const
{
    return Read::integer(Read::textOrEmpty(examDic_, QStringLiteral("subject")));
}

QString ExamCommentViewController::examId() const
{
    return Read::textOrEmpty(examDic_, QStringLiteral("examorderid"));
}

QString ExamCommentViewController::scoreText(const QJsonObject& exam)
{
    const QJsonValue score = exam.value(QStringLiteral("score"));
    // A score that is absent or null: the exam has no result yet.
    if (score.isUndefined() || score.isNull())
        return QStringLiteral("得分：等待考试");
    return QStringLiteral("得分：%1").arg(Read::textOrEmpty(score));
}

void ExamCommentViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    kcLab = outlet<ui::Label>(QStringLiteral("kcLab"));
    sjLab = outlet<ui::Label>(QStringLiteral("sjLab"));
    kmLab = outlet<ui::Label>(QStringLiteral("kmLab"));
    ztLab = outlet<ui::Label>(QStringLiteral("ztLab"));
    dfLab = outlet<ui::Label>(QStringLiteral("dfLab"));
    xing1_view = outlet(QStringLiteral("xing1_view"));
    xing2_view = outlet(QStringLiteral("xing2_view"));
    xing3_view = outlet(QStringLiteral("xing3_view"));
    commentTvBg = outlet<ui::ImageView>(QStringLiteral("commentTvBg"));
    commentTv = outlet<ui::TextView>(QStringLiteral("commentTv"));
    commetnBtn = outlet<ui::Button>(QStringLiteral("commetnBtn"));
    tousuButton = outlet<ui::Button>(QStringLiteral("tousuButton"));

    if (tousuButton) {
        tousuButton->clickWithEvent(ui::ControlEvent::TouchUpInside,
                                    [this] { KTComplaintViewController::pushExamComplaint(this, examId()); });
    }

    const auto show = [](ui::Label* label, const QString& text) {
        if (label)
            label->setText(text);
    };
    show(kcLab, QStringLiteral("考场：%1").arg(Read::textOrEmpty(examDic_, QStringLiteral("examroom"))));
    show(sjLab, QStringLiteral("时间：%1").arg(Read::textOrEmpty(examDic_, QStringLiteral("examtime"))));
    show(kmLab, QStringLiteral("科目：%1")
                    .arg(KTSingletonClass::cacluteSubject(Read::textOrEmpty(examDic_, QStringLiteral("subject")))));
    show(ztLab, QStringLiteral("状态：%1")
                    .arg(KTSingletonClass::cacluteExamStatus(Read::textOrEmpty(examDic_, QStringLiteral("status")))));
    show(dfLab, scoreText(examDic_));

    dataArr_.clear();
    form_.setViews({xing1_view, xing2_view, xing3_view}, commetnBtn);
    // The safety staff are rated for subject three only.
    form_.setRequired(2, subject() == kSafetySubject);
    form_.setCommentBox(commentTv, commentTvBg, kRestingBg, kRestingTv, this);
    sendRequest_LookSelf();
    new ui::TapGestureRecognizer(view(), [this] { tapviewTap(); });
}

void ExamCommentViewController::sendRequest_LookSelf()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("examid"), examId());
    ServiceRequest::send(QStringLiteral("KRQM3087"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = Value::dictionaryList(ServiceRequest::records(answer));
                             flashPage();
                         });
}

void ExamCommentViewController::flashPage()
{
    if (xing3_view)
        xing3_view->setHidden(subject() != kSafetySubject);
    // Rated before: the earlier levels and comment, read-only; a null level reads as 0.
    if (!dataArr_.isEmpty())
        form_.showRated(dataArr_.first(), QStringLiteral("commnet"));
    else
        form_.showInput();
}

void ExamCommentViewController::xing1BtnClick(ui::View* sender)
{
    form_.tap(0, sender);
}

void ExamCommentViewController::xing2BtnClick(ui::View* sender)
{
    form_.tap(1, sender);
}

void ExamCommentViewController::xing3BtnClick(ui::View* sender)
{
    form_.tap(2, sender);
}

bool ExamCommentViewController::textViewShouldBeginEditing(ui::TextView* textView)
{
    return form_.beginEditing(textView);
}

bool ExamCommentViewController::textViewShouldEndEditing(ui::TextView* textView)
{
    return form_.endEditing(textView);
}

void ExamCommentViewController::textViewDidEndEditing(ui::TextView* textView)
{
    form_.endEditing(textView);
}

void ExamCommentViewController::tapviewTap()
{
    view()->endEditing();
}

void ExamCommentViewController::commentBtnClick(ui::View*)
{
    if (!form_.checksPass())
        return;

    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("examid"), examId());
    form_.insertLevels(params);
    params.insert(QStringLiteral("commnet"), form_.comment());
    ServiceRequest::send(QStringLiteral("KRQM3086"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject&) {
                             ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("评价成功"));
                             backAction();
                         });
}
