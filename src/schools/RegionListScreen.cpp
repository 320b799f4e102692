#include "schools/RegionListScreen.h"

#include "core/BMKPoiManager.h"
#include "core/KTSingletonClass.h"
#include "platform/views/Button.h"
#include "shared/RowParts.h"
#include "schools/SchoolScreens.h"

namespace {

// A region text of the location manager: one it has not reported goes out as the empty text.
QString regionText(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

}  // namespace

RegionListScreen::RegionListScreen(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("sortBtnClick"), [this](ui::View* sender) { sortBtnClick(sender); });
    registerAction(QStringLiteral("poiBtnClick"), [this](ui::View* sender) { poiBtnClick(sender); });
    registerAction(QStringLiteral("mapBtnClick"), [this](ui::View* sender) { mapBtnClick(sender); });
}

void RegionListScreen::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    poiBtn = outlet<ui::Button>(QStringLiteral("poiBtn"));
    xyBtn = outlet<ui::Button>(QStringLiteral("xyBtn"));
    xsBtn = outlet<ui::Button>(QStringLiteral("xsBtn"));
    jlBtn = outlet<ui::Button>(QStringLiteral("jlBtn"));
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));

    reqSortType_ = 3;
    isCurPoi_ = false;
    provinceStr_ = QStringLiteral("");
    cityStr_ = QStringLiteral("");
    countyStr_ = QStringLiteral("");
    if (poiBtn)
        poiBtn->setTitle(BMKPoiManager::shareBMKPoiManager()->poiStr());
    if (isShortScreen())
        stretchToFoot(tableview);
    wireTable(tableview, this);
    loadPullToRefresh();
}

void RegionListScreen::loadPullToRefresh()
{
    if (!tableview)
        return;
    ctrl_Refresh_ = new ui::RefreshControl(tableview, this);
    ctrl_Refresh_->setShowsStatusText(true);
    list_.attach(tableview, ctrl_Refresh_);
    ctrl_Refresh_->startPullDownRefreshing();
}

void RegionListScreen::refreshFinshed()
{
    list_.settle();
}

QJsonObject RegionListScreen::requestParams(int page) const
{
    const BMKPoiManager* poi = BMKPoiManager::shareBMKPoiManager();
    // The learner's own school; left out without a school application.
    QJsonObject params = KTSingletonClass::signedInPageParams(page);
    params.insert(QStringLiteral("province"), isCurPoi_ ? provinceStr_ : regionText(poi->province()));
    params.insert(QStringLiteral("city"), isCurPoi_ ? cityStr_ : regionText(poi->city()));
    params.insert(QStringLiteral("county"), isCurPoi_ ? countyStr_ : regionText(poi->county()));
    params.insert(QStringLiteral("lon"), QString::asprintf("%f", double(poi->poiLon())));
    params.insert(QStringLiteral("lat"), QString::asprintf("%f", double(poi->poiLat())));
    params.insert(QStringLiteral("sorttype"), QString::number(reqSortType_));
    return params;
}

void RegionListScreen::sendRequest(const PagedListBase::Ticket& ticket)
{
    ServiceRequest::send(requestCode(), requestParams(ticket.page), ServiceRequest::kAlertTag, nullptr, this,
                         list_.acceptor(ticket), list_.options(ticket, ServiceRequest::quiet()));
}

void RegionListScreen::beginPullDownRefreshing()
{
    sendRequest(list_.pullDown());
}

void RegionListScreen::beginLoadMoreRefreshing()
{
    sendRequest(list_.loadMore());
}

QString RegionListScreen::displayAutoLoadMoreRefreshedMessage()
{
    return PagedListBase::footerMessage();
}

bool RegionListScreen::hasMoreToLoad()
{
    return list_.hasMore();
}

void RegionListScreen::sortBtnClick(ui::View* sender)
{
    const int tag = sender ? sender->tag() : 0;
    const unsigned sortType = sortTypeForTag(tag);
    if (sortType != 0) {
        if (sortType == reqSortType_)
            return;
        reqSortType_ = sortType;
        if (xyBtn)
            xyBtn->setSelected(tag == kXyTag);
        if (xsBtn)
            xsBtn->setSelected(tag == kXsTag);
        if (jlBtn)
            jlBtn->setSelected(tag == kJlTag);
    }
    if (ctrl_Refresh_)
        ctrl_Refresh_->startPullDownRefreshing();
}

void RegionListScreen::provinceCitySelect(const QString& provinceStr, const QString& cityStr,
                                                    const QString& kcountyStr)
{
    isCurPoi_ = true;
    provinceStr_ = provinceStr;
    cityStr_ = cityStr;
    countyStr_ = kcountyStr;
    if (poiBtn)
        poiBtn->setTitle(kcountyStr);
    // Starts over as a pull-down does.
    if (ctrl_Refresh_)
        ctrl_Refresh_->startPullDownRefreshing();
    else
        beginPullDownRefreshing();
}

void RegionListScreen::poiBtnClick(ui::View*)
{
    pushScreen<ProvinceCityViewController>([this](auto& picker) { picker.setDelegate(this); });
}

void RegionListScreen::mapBtnClick(ui::View*)
{
    SchoolScreens::pushSchoolMap(this, mapPageType(), list_.sharedRows());
}

int RegionListScreen::numberOfRowsInSection(ui::TableView*, int)
{
    return list_.count();
}

ui::TableViewCell* RegionListScreen::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    if (const QJsonObject* record = list_.rowAt(indexPath.row))
        fillRow(cell, *record, indexPath.row);
    return cell;
}

void RegionListScreen::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (const QJsonObject* record = list_.rowAt(indexPath.row))
        rowSelected(*record, indexPath.row);
}
