#include "schools/SearchListViewController.h"

#include "core/FormCheck.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/ServiceRequest.h"
#include "platform/system/WeakRef.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/ProgressHUD.h"
#include "shared/RowParts.h"
#include "shared/SchoolRow.h"
#include "schools/SchoolScreens.h"

UI_REGISTER_VIEW_CONTROLLER(SearchListViewController);

namespace {

const QString kEmptyKeyMessage = QStringLiteral("请输入驾校名称关键字");

}  // namespace

SearchListViewController::SearchListViewController(QObject* parent) : KTSuperViewController(parent) {}

void SearchListViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    keyField_ = outlet<ui::TextField>(QStringLiteral("keyField"));
    searchButton = outlet<ui::Button>(QStringLiteral("searchButton"));
    mapButton = outlet<ui::Button>(QStringLiteral("mapButton"));
    backButton = outlet<ui::Button>(QStringLiteral("backButton"));
    tableView_ = outlet<ui::TableView>(QStringLiteral("tableView"));

    if (tableView_) {
        const ui::Rect bounds = view()->bounds();
        tableView_->setFrame(ui::Rect{0, kTableTop, bounds.width, bounds.height - kTableTop});
        wireTable(tableView_, this);
    }
    if (keyField_) {
        keyField_->setDelegate(this);
        keyField_->becomeFirstResponder();
    }
    loadPullToRefresh();

    if (backButton)
        backButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] { backAction(); });
    if (searchButton)
        searchButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] { newSearch(); });
    if (mapButton)
        mapButton->clickWithEvent(ui::ControlEvent::TouchUpInside,
                                  [this] { SchoolScreens::pushSchoolMap(this, 0, list_.sharedRows()); });
}

void SearchListViewController::loadPullToRefresh()
{
    if (!tableView_)
        return;
    // Attached, but nothing is asked for until the learner searches.
    ctrl_Refresh_ = new ui::RefreshControl(tableView_, this);
    ctrl_Refresh_->setShowsStatusText(true);
    list_.attach(tableView_, ctrl_Refresh_);
}

void SearchListViewController::refreshFinshed()
{
    list_.settle();
}

void SearchListViewController::newSearch()
{
    searchKey_ = keyField_ ? keyField_->text() : QString();
    getSearchResultRequest(list_.pullDown());
}

void SearchListViewController::getSearchResultRequest(const PagedListBase::Ticket& ticket)
{
    if (keyField_)
        keyField_->resignFirstResponder();
    if (!FormCheck::allPass({{searchKey_.isEmpty(), kEmptyKeyMessage}})) {
        // Nothing is sent, so nothing would settle the control later.
        refreshFinshed();
        return;
    }
    ui::ProgressHUD::showWithStatus(Messages::kLoading);
    // Only accepted answers come back; a refusal or failure shows the catalogue's message and
    // leaves the list as it is.
    QMRootViewScrollImagesRequest::getSearchSchoolListWithKey(
        searchKey_, ticket.page, ui::guard(this, [this, ticket](const QJsonObject& answer) {
            if (!list_.isCurrent(ticket))
                return;
            ui::ProgressHUD::dismiss();
            list_.accept(ticket, ServiceRequest::records(answer));
            refreshFinshed();
        }));
}

bool SearchListViewController::textFieldShouldReturn(ui::TextField*)
{
    newSearch();
    return true;
}

void SearchListViewController::beginPullDownRefreshing()
{
    newSearch();
}

void SearchListViewController::beginLoadMoreRefreshing()
{
    // The key of the search that started the list, whatever the field holds now.
    getSearchResultRequest(list_.loadMore());
}

QString SearchListViewController::displayAutoLoadMoreRefreshedMessage()
{
    return PagedListBase::footerMessage();
}

bool SearchListViewController::hasMoreToLoad()
{
    return list_.hasMore();
}

void SearchListViewController::infoBtnClick(ui::View* sender)
{
    if (const QJsonObject* record = list_.rowAt(sender ? sender->tag() : -1))
        SchoolScreens::pushSchoolInfo(this, *record);
}

int SearchListViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return list_.count();
}

float SearchListViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&)
{
    return SchoolRow::kHeight;
}

ui::TableViewCell* SearchListViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                    const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    if (const QJsonObject* record = list_.rowAt(indexPath.row))
        SchoolRow::fill(cell, *record, indexPath.row, [this](ui::Button* sender) { infoBtnClick(sender); });
    return cell;
}

void SearchListViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (const QJsonObject* record = list_.rowAt(indexPath.row))
        SchoolScreens::chooseSchool(this, *record);
}
