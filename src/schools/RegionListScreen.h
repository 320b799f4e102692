#pragma once
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "schools/ProvinceCityViewController.h"

#include <QJsonObject>
#include <QPointer>

namespace ui {
class Button;
}

// The lists of places by region: schools (KRQM3030) and exam places (KRQM3090). Each lists
// what the service finds for the learner's district (as the location manager reports it)
// or, from the first region pick on, for a picked province, city and county; three sort
// buttons (tags 11 to 13) choose the order; the rows come page by page from page 1 through a
// refresh control, and nothing is shown when a page is refused or fails.
//
// A subclass gives its request code, its sort table, its row and what a row tap does.
class RegionListScreen : public KTSuperViewController, public ui::TableViewDataSource,
                                   public ui::TableViewDelegate, public ui::RefreshControlDelegate,
                                   public ProvinceCityViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kXyTag = 11;
    static constexpr int kXsTag = 12;
    static constexpr int kJlTag = 13;

    explicit RegionListScreen(QObject* parent = nullptr);

    unsigned reqSortType() const { return reqSortType_; }
    int pageNum() const { return list_.pageNum(); }
    bool isCurPoi() const { return isCurPoi_; }
    QString provinceStr() const { return provinceStr_; }
    QString cityStr() const { return cityStr_; }
    QString countyStr() const { return countyStr_; }
    ui::RefreshControl* ctrl_Refresh() const { return ctrl_Refresh_; }
    // "dataArr": the records received so far.
    const QList<QJsonObject>& dataArr() const { return list_.rows(); }
    const PagedList<QJsonObject>& pagedList() const { return list_; }

    void viewDidLoad() override;
    void sendRequest(const PagedListBase::Ticket& ticket);
    void sortBtnClick(ui::View* sender);
    void poiBtnClick(ui::View* sender);
    void mapBtnClick(ui::View* sender);
    void loadPullToRefresh();
    void refreshFinshed();

    void provinceCitySelect(const QString& provinceStr, const QString& cityStr, const QString& kcountyStr) override;

    void beginPullDownRefreshing() override;
    void beginLoadMoreRefreshing() override;
    QString displayAutoLoadMoreRefreshedMessage() override;
    bool hasMoreToLoad() override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return rowHeight(); }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

protected:
    virtual QString requestCode() const = 0;
    // The sort type of a sort button's tag, 0 for any other tag.
    virtual unsigned sortTypeForTag(int tag) const = 0;
    virtual float rowHeight() const = 0;
    // Builds the row of `record` into the emptied cell.
    virtual void fillRow(ui::TableViewCell* cell, const QJsonObject& record, int row) = 0;
    virtual void rowSelected(const QJsonObject& record, int row) = 0;
    // The `pageType` the map of this list's places is opened with.
    virtual int mapPageType() const = 0;

    QPointer<ui::Button> poiBtn;
    QPointer<ui::Button> xyBtn;
    QPointer<ui::Button> xsBtn;
    QPointer<ui::Button> jlBtn;
    QPointer<ui::TableView> tableview;

private:
    QJsonObject requestParams(int page) const;

    unsigned reqSortType_ = 3;
    bool isCurPoi_ = false;
    QString provinceStr_;
    QString cityStr_;
    QString countyStr_;
    QPointer<ui::RefreshControl> ctrl_Refresh_;
    PagedList<QJsonObject> list_{1};
};
