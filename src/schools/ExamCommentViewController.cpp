#include "schools/ExamCommentViewController.h"

#include "core/FormCheck.h"
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/Color.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "shared/CommentBox.h"
#include "schools/KTComplaintViewController.h"
#include "shared/StarRow.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(ExamCommentViewController);

const QString ExamCommentViewController::kPlaceholder = CommentBox::placeholder();

namespace {

constexpr int kSafetySubject = 3;

}  // namespace

ExamCommentViewController::ExamCommentViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("commentBtnClick"), [this](ui::View* sender) { commentBtnClick(sender); });
    registerAction(QStringLiteral("tapviewTap"), [this](ui::View*) { tapviewTap(); });
}

QColor ExamCommentViewController::placeholderColor()
{
    return CommentBox::placeholderColor();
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
    if (commentTv) {
        commentTv->setDelegate(this);
        CommentBox::showPlaceholder(commentTv);
    }
    sendRequest_LookSelf();
}

void ExamCommentViewController::sendRequest_LookSelf()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("examid"), examId());
    ServiceRequest::send(QStringLiteral("KRQM3087"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_.clear();
                             for (const QJsonValue& record : ServiceRequest::records(answer))
                                 dataArr_.append(record.toObject());
                             flashPage();
                         });
}

void ExamCommentViewController::flashPage()
{
    if (xing3_view)
        xing3_view->setHidden(subject() != kSafetySubject);

    if (!dataArr_.isEmpty()) {
        // Rated before: the earlier levels and comment, read-only; a null level reads as 0.
        if (commetnBtn)
            commetnBtn->setHidden(true);
        const QJsonObject& earlier = dataArr_.first();
        if (commentTv) {
            commentTv->setText(Read::textOrEmpty(earlier, QStringLiteral("commnet")));
            commentTv->setTextColor(Qt::black);
            commentTv->setEditable(false);
            commentTv->setUserInteractionEnabled(false);
        }
        const auto level = [&earlier](const char* key) { return Read::integer(earlier.value(QLatin1String(key))); };
        StarRow::showLevel(xing1_view, level("roomstar"));
        StarRow::showLevel(xing2_view, level("examinerstar"));
        StarRow::showLevel(xing3_view, level("saferstar"));
        return;
    }
    if (commetnBtn)
        commetnBtn->setHidden(false);
    if (commentTv) {
        commentTv->setEditable(true);
        commentTv->setUserInteractionEnabled(true);
    }
    StarRow::showButtons(xing1_view, [this](ui::Button* sender) { xing1BtnClick(sender); });
    StarRow::showButtons(xing2_view, [this](ui::Button* sender) { xing2BtnClick(sender); });
    StarRow::showButtons(xing3_view, [this](ui::Button* sender) { xing3BtnClick(sender); });
}

void ExamCommentViewController::xing1BtnClick(ui::View* sender)
{
    level1_ = StarRow::tap(sender, level1_);
}

void ExamCommentViewController::xing2BtnClick(ui::View* sender)
{
    level2_ = StarRow::tap(sender, level2_);
}

void ExamCommentViewController::xing3BtnClick(ui::View* sender)
{
    level3_ = StarRow::tap(sender, level3_);
}

bool ExamCommentViewController::textViewShouldBeginEditing(ui::TextView* textView)
{
    CommentBox::beginEditing(textView, commentTvBg);
    return true;
}

bool ExamCommentViewController::textViewShouldEndEditing(ui::TextView* textView)
{
    settleBox(textView);
    return true;
}

void ExamCommentViewController::textViewDidEndEditing(ui::TextView* textView)
{
    // Editing may also end without being asked (the view's endEditing takes the focus away):
    // the box settles either way.
    settleBox(textView);
}

void ExamCommentViewController::settleBox(ui::TextView* textView)
{
    CommentBox::endEditing(textView, commentTvBg, kRestingBg, kRestingTv);
}

void ExamCommentViewController::tapviewTap()
{
    view()->endEditing();
}

void ExamCommentViewController::commentBtnClick(ui::View*)
{
    const QString comment = commentTv ? commentTv->text() : QString();
    // In this order. A box still being edited may be empty or hold blanks only: that is no
    // comment either, like the untouched placeholder.
    if (!FormCheck::allPass({
            {level1_ == 0, "考场情况未评价"},
            {level2_ == 0, "考场人员未评价"},
            {subject() == kSafetySubject && level3_ == 0, "安全人员未评价"},
            {comment == kPlaceholder || comment.trimmed().isEmpty(), "评论内容不能为空！"},
        }))
        return;

    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("examid"), examId());
    params.insert(QStringLiteral("roomstar"), QString::number(level1_));
    params.insert(QStringLiteral("examinerstar"), QString::number(level2_));
    params.insert(QStringLiteral("saferstar"), QString::number(level3_));
    params.insert(QStringLiteral("commnet"), comment);
    ServiceRequest::send(QStringLiteral("KRQM3086"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject&) {
                             ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("评价成功"));
                             backAction();
                         });
}
