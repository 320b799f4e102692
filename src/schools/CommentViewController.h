#pragma once
#include "app/KTSuperViewController.h"
#include "shared/RatingForm.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The rating of one school (`schoolDic`, set by the opener): the school's header, then the
// learner's earlier rating read-only ("KRQM30115"), or four rows of star buttons and a submit
// button that sends the rating ("KRQM30120"). The complaint button opens the complaint form
// for the school in either case.
class CommentViewController : public KTSuperViewController {
    Q_OBJECT
public:
    explicit CommentViewController(QObject* parent = nullptr);

    QJsonObject schoolDic() const { return schoolDic_; }
    void setSchoolDic(const QJsonObject& schoolDic) { schoolDic_ = schoolDic; }
    const QList<QJsonObject>& dataArr() const { return dataArr_; }
    int level1() const { return form_.level(0); }
    int level2() const { return form_.level(1); }
    int level3() const { return form_.level(2); }
    int level4() const { return form_.level(3); }

    void viewDidLoad() override;
    void sendRequest_LookSelf();
    void flashPage();
    void xing1BtnClick(ui::View* sender);
    void xing2BtnClick(ui::View* sender);
    void xing3BtnClick(ui::View* sender);
    void xing4BtnClick(ui::View* sender);
    void commentBtnClick(ui::View* sender);

private:
    // "commentschoolcode": the school's code by the null rule.
    QString commentSchoolCode() const;

    QJsonObject schoolDic_;
    QList<QJsonObject> dataArr_;
    RatingForm form_;

    QPointer<ui::ImageView> logoImg;
    QPointer<ui::Label> nameLab;
    QPointer<ui::View> commetView;
    QPointer<ui::Label> numLab;
    QPointer<ui::Label> disLab;
    QPointer<ui::View> xing1_view;
    QPointer<ui::View> xing2_view;
    QPointer<ui::View> xing3_view;
    QPointer<ui::View> xing4_view;
    QPointer<ui::Button> commetnBtn;
    QPointer<ui::Button> tousuButton;
};
