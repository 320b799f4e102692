#pragma once
#include "account/NoticeRecord.h"
#include "account/KTNotificationModels.h"
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"

#include <QList>
#include <QPointer>
#include <memory>

// The signed-in user's notifications ("KRQM1015"), page by page through a pull-to-refresh
// and load-more control. The first page is asked for on entry; a pull-down starts over from
// page 1 with an empty list; each accepted page goes after the rows shown, in the answer's
// order. A refused page shows "链接故障，请稍后再试", whose button leaves the screen; a
// transport failure keeps the page counter, so the next load-more asks for the same page.
class KTNotificationViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                     public ui::TableViewDelegate, public ui::RefreshControlDelegate,
                                     public ui::AlertViewDelegate {
    Q_OBJECT
public:
    // A notice row: its title line, then its message view when it has content.
    struct Row {
        std::shared_ptr<NoticeRecord> record;
        KTNotificationModels models;
    };
    static constexpr float kTitleHeight = 30;
    static constexpr int kRefusalTag = 19951023;

    KTNotificationViewController();

    ui::TableView* tab_List() const { return tab_List_; }
    ui::RefreshControl* ctrl_Refresh() const { return ctrl_Refresh_; }
    const QList<Row>& arr_DataSource() const { return list_.rows; }
    // The page to ask for next: "0" at load, "1" after each pull-down, one more with every
    // accepted page.
    QString str_CurrentPage() const { return str_CurrentPage_; }

    void viewDidLoad() override;
    void buttonClicked(ui::View* sender);
    void sendRequest(const PagedListBase::Ticket& ticket);
    void loadPullToRefresh();
    void refreshFinshed();

    void beginPullDownRefreshing() override;
    void beginLoadMoreRefreshing() override;
    QString displayAutoLoadMoreRefreshedMessage() override;
    bool hasMoreToLoad() override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    // Makes the row of one element of "datas"; false for an element that is not an object.
    static bool rowForRecord(const QJsonValue& element, Row& row);

private:
    // The pages: an element of "datas" that is not an object makes no row.
    class Notices : public PagedListBase {
    public:
        QList<Row> rows;

    protected:
        int rowCount() const override { return int(rows.size()); }
        void clearRows() override { rows.clear(); }
        void appendRecords(const QJsonArray& records, qsizetype count) override;
    };

    QPointer<ui::TableView> tab_List_;
    QPointer<ui::RefreshControl> ctrl_Refresh_;
    Notices list_;
    QString str_CurrentPage_;
};
