#pragma once
#include "app/KTSuperViewController.h"
#include "platform/text/TextView.h"
#include "shared/RatingForm.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The rating of one exam of the learner's exam list (`examDic`, set by the opener): the
// exam's header, then the learner's earlier rating and comment read-only ("KRQM3087"), or
// star rows for the place, the examiners and (subject 3 only) the safety staff, a comment box
// and a submit button that sends the rating ("KRQM3086"). The complaint button opens the
// complaint form for the exam in either case.
class ExamCommentViewController : public KTSuperViewController, public ui::TextViewDelegate {
    Q_OBJECT
public:
    // Frames of the box and its picture when not edited (the form lifts them while edited).
    static constexpr ui::Rect kRestingBg{15, 361, 291, 84};
    static constexpr ui::Rect kRestingTv{24, 366, 276, 72};

    explicit ExamCommentViewController(QObject* parent = nullptr);

    QJsonObject examDic() const { return examDic_; }
    void setExamDic(const QJsonObject& examDic) { examDic_ = examDic; }
    const QList<QJsonObject>& dataArr() const { return dataArr_; }
    int level1() const { return form_.level(0); }
    int level2() const { return form_.level(1); }
    int level3() const { return form_.level(2); }
    // The exam's subject: the text of "subject" by the null rule, read as an integer.
    int subject() const;

    void viewDidLoad() override;
    void sendRequest_LookSelf();
    void flashPage();
    void xing1BtnClick(ui::View* sender);
    void xing2BtnClick(ui::View* sender);
    void xing3BtnClick(ui::View* sender);
    void tapviewTap();
    void commentBtnClick(ui::View* sender);

    bool textViewShouldBeginEditing(ui::TextView* textView) override;
    bool textViewShouldEndEditing(ui::TextView* textView) override;
    void textViewDidEndEditing(ui::TextView* textView) override;

    // "得分：%@": the score, or "等待考试" when the record has none (absent or null).
    static QString scoreText(const QJsonObject& exam);

private:
    QString examId() const;

    QJsonObject examDic_;
    QList<QJsonObject> dataArr_;
    RatingForm form_;

    QPointer<ui::Label> kcLab;
    QPointer<ui::Label> sjLab;
    QPointer<ui::Label> kmLab;
    QPointer<ui::Label> ztLab;
    QPointer<ui::Label> dfLab;
    QPointer<ui::View> xing1_view;
    QPointer<ui::View> xing2_view;
    QPointer<ui::View> xing3_view;
    QPointer<ui::ImageView> commentTvBg;
    QPointer<ui::TextView> commentTv;
    QPointer<ui::Button> commetnBtn;
    QPointer<ui::Button> tousuButton;
};
