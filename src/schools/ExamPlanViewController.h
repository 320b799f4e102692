#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The exam plans of one exam place ("KRQM3095", asked for once when the screen loads), each
// with a button that books it at once ("KRQM30100"). After a booking the screen returns to
// the learner's exam list nearest the root of the stack, when there is one.
class ExamPlanViewController : public KTSuperViewController, public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 87;

    explicit ExamPlanViewController(QObject* parent = nullptr);

    // The exam-place record, handed over by the opener before the screen loads.
    QJsonObject examDic() const { return examDic_; }
    void setExamDic(const QJsonObject& examDic) { examDic_ = examDic; }
    // The plan records of the last accepted answer.
    const QJsonArray& dataArr() const { return dataArr_; }

    void viewDidLoad() override;
    void sendRequest();
    void bookBtnClick(ui::View* sender);

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

private:
    void popToExamList();

    QJsonObject examDic_;
    QJsonArray dataArr_;
    QPointer<ui::ImageView> logoImg;
    QPointer<ui::Label> nameLab;
    QPointer<ui::Label> numLab;
    QPointer<ui::Label> passLab;
    QPointer<ui::Label> addLab;
    QPointer<ui::TableView> tableview;
};
