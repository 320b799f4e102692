#pragma once
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"

#include <QJsonObject>
#include <QPointer>

namespace ui {
class SegmentedControl;
}

// The lessons learners booked with the signed-in coach, in two tabs of a segmented control:
// still to be taught ("KRQM405") and done ("KRQM4010"). Each tab has its own paged list
// (first page 1; a pull-down empties the tab at once); the one refresh control serves the
// tab on screen. The waiting tab is asked for at load, the done tab when it is first shown
// and again whenever it is shown empty. An answer always goes to its own tab's list. Rows
// cannot be tapped.
class TeachWorkViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                public ui::TableViewDelegate, public ui::RefreshControlDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 113;

    explicit TeachWorkViewController(QObject* parent = nullptr);

    // The tab on screen: 0 waiting, 1 done.
    unsigned pageType() const { return pageType_; }
    const QList<QJsonObject>& dataArr_wait() const { return wait_.rows(); }
    const QList<QJsonObject>& dataArr_have() const { return have_.rows(); }
    // The page each tab asked for last (after a failure: the last page that arrived).
    int pageIndex_wait() const { return wait_.pageNum(); }
    int pageIndex_have() const { return have_.pageNum(); }
    ui::RefreshControl* ctrl_Refresh() const { return ctrl_Refresh_; }

    void viewDidLoad() override;
    void loadPullToRefresh();
    void sendRequest_Wait(const PagedListBase::Ticket& ticket);
    void sendRequest_Have(const PagedListBase::Ticket& ticket);
    void refreshFinshed();
    void segmetClick(ui::View* sender);

    void beginPullDownRefreshing() override;
    void beginLoadMoreRefreshing() override;
    QString displayAutoLoadMoreRefreshedMessage() override;
    bool hasMoreToLoad() override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    // Builds a booking's row into an emptied cell (also for the benchmark).
    static void fillRow(ui::TableViewCell* cell, const QJsonObject& record);

private:
    PagedList<QJsonObject>& visibleList() { return pageType_ == 1 ? have_ : wait_; }

    unsigned pageType_ = 0;
    PagedList<QJsonObject> wait_{1};
    PagedList<QJsonObject> have_{1};
    QPointer<ui::RefreshControl> ctrl_Refresh_;
    QPointer<ui::TableView> tableview;
    QPointer<ui::SegmentedControl> seg;
};
