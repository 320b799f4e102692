#pragma once
#include "app/KTSuperViewController.h"
#include "lessons/KTE_HistoryModel.h"
#include "platform/text/TextView.h"
#include "shared/RatingForm.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The coach rating of one past booking (`aMol`, set by the opener): the booking's coach,
// school and time, then the learner's rating ("KRQM3065") read-only when the booking is rated,
// or three rows of star buttons (teaching skill, service attitude, car hygiene), a comment box
// and a submit button that sends the rating ("KRQM3060"). A rating accepted marks the booking
// rated in place, with the comment sent, and the screen goes back.
class TeacherCommentViewController : public KTSuperViewController, public ui::TextViewDelegate {
    Q_OBJECT
public:
    // Frames of the box's picture and the box when not edited (the form lifts them while
    // edited).
    static constexpr ui::Rect kRestingBg{12, 324, 291, 84};
    static constexpr ui::Rect kRestingTv{21, 329, 276, 72};

    explicit TeacherCommentViewController(QObject* parent = nullptr);

    std::shared_ptr<KTE_HistoryModel> aMol() const { return aMol_; }
    void setAMol(std::shared_ptr<KTE_HistoryModel> booking) { aMol_ = std::move(booking); }
    const QList<QJsonObject>& dataArr() const { return dataArr_; }
    int level1() const { return form_.level(0); }
    int level2() const { return form_.level(1); }
    int level3() const { return form_.level(2); }

    void viewDidLoad() override;
    void tapviewTap();
    void sendRequest_LookSelf();
    void flashPage();
    void xing1BtnClick(ui::View* sender);
    void xing2BtnClick(ui::View* sender);
    void xing3BtnClick(ui::View* sender);
    void commentBtnClick(ui::View* sender);

    bool textViewShouldBeginEditing(ui::TextView* textView) override;
    bool textViewShouldEndEditing(ui::TextView* textView) override;
    void textViewDidEndEditing(ui::TextView* textView) override;

private:
    // Whether the booking counts as rated: "commentStatus" read as an integer is 1.
    bool isRated() const;
    QJsonObject bookingParams() const;
    void rated(const QString& comment);

    std::shared_ptr<KTE_HistoryModel> aMol_;
    QList<QJsonObject> dataArr_;
    RatingForm form_;

    QPointer<ui::Label> nameLab;
    QPointer<ui::Label> schoolNameLab;
    QPointer<ui::Label> timeLab;
    QPointer<ui::View> xing1_view;
    QPointer<ui::View> xing2_view;
    QPointer<ui::View> xing3_view;
    QPointer<ui::TextView> commentTv;
    QPointer<ui::ImageView> commentTvBg;
    QPointer<ui::Button> commetnBtn;
};
