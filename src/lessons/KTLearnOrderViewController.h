#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"

#include <QList>
#include <memory>

class KTE_LearnModel;
class KTE_LearnTypeModel;

// The first screen of lesson booking: the training types of the learner's school (a button
// each, opening the coach list) and the learner's recent bookings (a row each, whose button
// opens that coach's timetable at the booking's school). Asks once, when it loads
// ("KRQM3015").
class KTLearnOrderViewController : public KTSuperViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr float kTypeRowHeight = 32;
    static constexpr float kOrderRowHeight = 92;
    static constexpr float kHeaderHeight = 27;

    explicit KTLearnOrderViewController(QObject* parent = nullptr);

    ui::TableView* tab_List() const;
    QList<std::shared_ptr<KTE_LearnTypeModel>> arr_Type() const { return arr_Type_; }
    QList<std::shared_ptr<KTE_LearnModel>> arr_Resent() const { return arr_Resent_; }

    void viewDidLoad() override;
    void flashViewScroll();
    // The parameters of "KRQM3015", in order ("schoolcode" left out without a school application).
    static QJsonObject requestParameters();
    void sendRequest();
    void buttonClicked(ui::View* sender);
    void prepareForSegue(ui::StoryboardSegue& segue, QObject* sender) override;

    int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
    float heightForHeaderInSection(ui::TableView*, int) override { return kHeaderHeight; }
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

private:
    QList<std::shared_ptr<KTE_LearnTypeModel>> arr_Type_;
    QList<std::shared_ptr<KTE_LearnModel>> arr_Resent_;
    // The record handed to the segue being performed.
    std::shared_ptr<KTE_LearnTypeModel> pendingType_;
    std::shared_ptr<KTE_LearnModel> pendingResent_;
};
