#include "lessons/TeacherCommentViewController.h"

#include "core/FormCheck.h"
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "platform/views/TapGestureRecognizer.h"
#include "shared/CommentBox.h"
#include "shared/StarRow.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(TeacherCommentViewController);

TeacherCommentViewController::TeacherCommentViewController(QObject* parent) : KTSuperViewController(parent)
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
    if (commentTv) {
        commentTv->setDelegate(this);
        CommentBox::showPlaceholder(commentTv);
    }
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
                             dataArr_.clear();
                             for (const QJsonValue& record : ServiceRequest::records(answer))
                                 dataArr_.append(record.toObject());
                             flashPage();
                         });
}

void TeacherCommentViewController::flashPage()
{
    if (isRated()) {
        // Read-only. A rated booking whose answer holds no record shows unlit rows and no
        // comment.
        if (commetnBtn)
            commetnBtn->setHidden(true);
        const QJsonObject rating = dataArr_.isEmpty() ? QJsonObject() : dataArr_.first();
        if (commentTv) {
            commentTv->setText(Read::textOrEmpty(rating, QStringLiteral("comment")));
            commentTv->setTextColor(Qt::black);
            commentTv->setEditable(false);
            commentTv->setUserInteractionEnabled(false);
        }
        StarRow::showLevel(xing1_view, Read::integer(rating, QStringLiteral("skill")));
        StarRow::showLevel(xing2_view, Read::integer(rating, QStringLiteral("attitude")));
        StarRow::showLevel(xing3_view, Read::integer(rating, QStringLiteral("health")));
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

void TeacherCommentViewController::xing1BtnClick(ui::View* sender)
{
    level1_ = StarRow::tap(sender, level1_);
}

void TeacherCommentViewController::xing2BtnClick(ui::View* sender)
{
    level2_ = StarRow::tap(sender, level2_);
}

void TeacherCommentViewController::xing3BtnClick(ui::View* sender)
{
    level3_ = StarRow::tap(sender, level3_);
}

bool TeacherCommentViewController::textViewShouldBeginEditing(ui::TextView* textView)
{
    CommentBox::beginEditing(textView, commentTvBg);
    return true;
}

bool TeacherCommentViewController::textViewShouldEndEditing(ui::TextView* textView)
{
    CommentBox::endEditing(textView, commentTvBg, kRestingBg, kRestingTv);
    return true;
}

void TeacherCommentViewController::commentBtnClick(ui::View*)
{
    const QString comment = commentTv ? commentTv->text() : QString();
    // In this order. A box still being edited may be empty or hold blanks only: that is no
    // comment either, like the untouched placeholder.
    if (!FormCheck::allPass({
            {level1_ == 0, "教学技能未评价"},
            {level2_ == 0, "服务态度未评价"},
            {level3_ == 0, "车内卫生未评价"},
            {comment == CommentBox::placeholder() || comment.trimmed().isEmpty(), "评论内容不能为空！"},
        }))
        return;

    QJsonObject params = bookingParams();
    params.insert(QStringLiteral("skill"), QString::number(level1_));
    params.insert(QStringLiteral("attitude"), QString::number(level2_));
    params.insert(QStringLiteral("health"), QString::number(level3_));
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
