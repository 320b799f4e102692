#pragma once
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/KTE_WaiteModel.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"

#include <QPointer>
#include <memory>

class KTHistoryCell;
namespace ui {
class ImageView;
}

// The learner's class bookings in two tabs over one list: the waiting bookings ("KRQM3045")
// and the past ones ("KRQM3055"). Each tab has its own paged list (first page 1); a
// pull-down keeps the tab's rows until its first page arrives and replaces them then, and a
// pull-down that gets no page leaves rows and counter as they were. The one refresh control
// serves the tab on screen; switching tabs sends nothing. Both first pages are asked for at
// load. A past row's button opens the coach rating of its booking; a rating made there
// updates the booking in place, and the rows are rebuilt when this screen shows again.
class KTHistoryOrderViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                     public ui::TableViewDelegate, public ui::RefreshControlDelegate {
    Q_OBJECT
public:
    using WaiteList = PagedList<std::shared_ptr<KTE_WaiteModel>>;
    using HistoryList = PagedList<std::shared_ptr<KTE_HistoryModel>>;

    static constexpr float kWaiteRowHeight = 191;
    static constexpr int kSwitchImageTag = 19991022;
    static constexpr int kWaiteTabTag = 19911023;
    static constexpr int kHistoryTabTag = 19911024;

    explicit KTHistoryOrderViewController(QObject* parent = nullptr);

    bool bol_isHistory() const { return bol_isHistory_; }
    // Shows the past tab (true) or the waiting tab: the tab picture changes with the flag;
    // setting the flag it already has does nothing at all.
    void setBol_isHistory(bool isHistory);
    // The page each tab asked for last, as decimal text (after a page that did not arrive:
    // the page its rows end with).
    QString str_CurrentPageWaite() const { return QString::number(waite_.pageNum()); }
    QString str_CurrentPageHistory() const { return QString::number(history_.pageNum()); }
    const QList<std::shared_ptr<KTE_WaiteModel>>& arr_Waite() const { return waite_.rows(); }
    const QList<std::shared_ptr<KTE_HistoryModel>>& arr_History() const { return history_.rows(); }
    ui::RefreshControl* ctrl_Refresh() const { return ctrl_Refresh_; }
    ui::TableView* tabV_List() const { return tabV_List_; }
    ui::View* view_Switch() const { return view_Switch_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void flashViewScroll();
    void loadPullToRefresh();
    void buttonClicked(ui::View* sender);
    void sendRequestWaite(const PagedListBase::Ticket& ticket);
    void sendRequestHistory(const PagedListBase::Ticket& ticket);
    void refreshFinshed();

    void beginPullDownRefreshing() override;
    void beginLoadMoreRefreshing() override;
    QString displayAutoLoadMoreRefreshedMessage() override;
    bool hasMoreToLoad() override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForHeaderInSection(ui::TableView*, int) override { return 0; }
    float heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    // Builds a waiting booking's row into an emptied cell: seven captioned lines and the line
    // at the row's foot (also for the benchmark).
    static void fillWaiteRow(ui::TableViewCell* cell, const KTE_WaiteModel& record);
    // A past booking's row: a reused "KTHistoryCell" or a new one from its view file.
    static KTHistoryCell* historyCell(ui::TableView* tableView);

private:
    PagedListBase& visibleList();
    void openRating(const std::shared_ptr<KTE_HistoryModel>& booking);

    bool bol_isHistory_ = false;
    WaiteList waite_;
    HistoryList history_;
    QPointer<ui::RefreshControl> ctrl_Refresh_;
    QPointer<ui::TableView> tabV_List_;
    QPointer<ui::View> view_Switch_;
};
