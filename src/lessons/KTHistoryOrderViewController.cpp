#include "lessons/KTHistoryOrderViewController.h"

#include "core/Read.h"
#include "shared/CaptionLines.h"
#include "lessons/KTHistoryCell.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/ImageView.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(KTHistoryOrderViewController);

KTHistoryOrderViewController::KTHistoryOrderViewController(QObject* parent)
    : KTSuperViewController(parent)
    , waite_(1, PagedListBase::PullDown::KeepRowsUntilFirstPage,
             [](const QJsonValue& record) { return KTE_WaiteModel::withAnswer(record.toObject()); })
    , history_(1, PagedListBase::PullDown::KeepRowsUntilFirstPage,
               [](const QJsonValue& record) { return KTE_HistoryModel::withAnswer(record.toObject()); })
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTHistoryOrderViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tabV_List_ = outlet<ui::TableView>(QStringLiteral("tabV_List"));
    view_Switch_ = outlet(QStringLiteral("view_Switch"));
    wireTable(tabV_List_, this, true);
    if (isShortScreen())
        flashViewScroll();
    setBol_isHistory(false);
    loadPullToRefresh();
    sendRequestHistory(history_.pullDown());
}

void KTHistoryOrderViewController::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    // Back from the coach rating: a booking rated there shows its new state.
    if (tabV_List_)
        tabV_List_->reloadData();
}

void KTHistoryOrderViewController::flashViewScroll()
{
    stretchToFoot(tabV_List_);
}

void KTHistoryOrderViewController::loadPullToRefresh()
{
    if (!tabV_List_)
        return;
    ctrl_Refresh_ = new ui::RefreshControl(tabV_List_, this);
    ctrl_Refresh_->setShowsStatusText(true);
    waite_.attach(tabV_List_, ctrl_Refresh_);
    history_.attach(tabV_List_, ctrl_Refresh_);
    ctrl_Refresh_->startPullDownRefreshing();
}

void KTHistoryOrderViewController::setBol_isHistory(bool isHistory)
{
    if (isHistory == bol_isHistory_)
        return;
    if (auto* picture = view_Switch_ ? view_Switch_->viewWithTag<ui::ImageView>(kSwitchImageTag) : nullptr)
        picture->setImage(ui::Image::named(isHistory ? QStringLiteral("E_HistoryImage_RightImg")
                                                     : QStringLiteral("E_HistoryImage_LeftImg")));
    bol_isHistory_ = isHistory;
}

void KTHistoryOrderViewController::buttonClicked(ui::View* sender)
{
    switch (sender ? sender->tag() : 0) {
    case kBackTag:
        backAction();
        break;
    case kWaiteTabTag:
    case kHistoryTabTag:
    {
        const bool switched = (sender->tag() == kHistoryTabTag) != bol_isHistory_;
        setBol_isHistory(sender->tag() == kHistoryTabTag);
        if (tabV_List_) {
            tabV_List_->reloadData();
            // The other tab's list shows from its first booking, not where this one was left.
            if (switched && !tabV_List_->isDragging())
                tabV_List_->setContentOffset({0, tabV_List_->minimumContentOffset().y});
        }
        break;
    }
    default:
        break;
    }
}

PagedListBase& KTHistoryOrderViewController::visibleList()
{
    if (bol_isHistory_)
        return history_;
    return waite_;
}

void KTHistoryOrderViewController::sendRequestWaite(const PagedListBase::Ticket& ticket)
{
    // The answer goes to the list of its own request, whichever tab shows when it comes.
    waite_.sendForUser(QStringLiteral("KRQM3045"), ticket, this);
}

void KTHistoryOrderViewController::sendRequestHistory(const PagedListBase::Ticket& ticket)
{
    history_.sendForUser(QStringLiteral("KRQM3055"), ticket, this);
}

void KTHistoryOrderViewController::refreshFinshed()
{
    visibleList().settle();
}

void KTHistoryOrderViewController::beginPullDownRefreshing()
{
    if (bol_isHistory_)
        sendRequestHistory(history_.pullDown());
    else
        sendRequestWaite(waite_.pullDown());
}

void KTHistoryOrderViewController::beginLoadMoreRefreshing()
{
    if (bol_isHistory_)
        sendRequestHistory(history_.loadMore());
    else
        sendRequestWaite(waite_.loadMore());
}

QString KTHistoryOrderViewController::displayAutoLoadMoreRefreshedMessage()
{
    return PagedListBase::footerMessage();
}

bool KTHistoryOrderViewController::hasMoreToLoad()
{
    return visibleList().hasMore();
}

int KTHistoryOrderViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return bol_isHistory_ ? history_.count() : waite_.count();
}

float KTHistoryOrderViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (!bol_isHistory_)
        return kWaiteRowHeight;
    const std::shared_ptr<KTE_HistoryModel>* record = history_.rowAt(indexPath.row);
    return record && *record ? (*record)->flt_Height() : 0;
}

ui::TableViewCell* KTHistoryOrderViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                       const ui::IndexPath& indexPath)
{
    if (!bol_isHistory_) {
        ui::TableViewCell* cell = RowParts::reusedCell(tableView);
        if (const auto* record = waite_.rowAt(indexPath.row); record && *record)
            fillWaiteRow(cell, **record);
        return cell;
    }
    KTHistoryCell* cell = historyCell(tableView);
    if (!cell)
        return new ui::TableViewCell();
    if (const auto* record = history_.rowAt(indexPath.row); record && *record) {
        const std::shared_ptr<KTE_HistoryModel> booking = *record;
        cell->setCommentClicked([this, booking](KTHistoryCell*) { openRating(booking); });
        cell->showBooking(*booking);
    }
    return cell;
}

KTHistoryCell* KTHistoryOrderViewController::historyCell(ui::TableView* tableView)
{
    auto* cell = qobject_cast<KTHistoryCell*>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("CellIndentifier")));
    return cell ? cell : KTHistoryCell::load();
}

void KTHistoryOrderViewController::openRating(const std::shared_ptr<KTE_HistoryModel>& booking)
{
    pushScreen<TeacherCommentViewController>([&](auto& rating) { rating.setAMol(booking); });
}

void KTHistoryOrderViewController::fillWaiteRow(ui::TableViewCell* cell, const KTE_WaiteModel& r)
{
    const QColor orange = Style::orange();
    const QColor grey = Style::darkGrey();
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("预约时间："), QStringLiteral("%1(%2--%3)")
                                            .arg(Read::textOrEmpty(r.str_date()), Read::textOrEmpty(r.str_starttime()),
                                                 Read::textOrEmpty(r.str_endtime()))},
        {QStringLiteral("培训驾校："), Read::textOrEmpty(r.str_schoolname())},
        {QStringLiteral("培训教练："), Read::textOrEmpty(r.str_coachname())},
        {QStringLiteral("教练电话："), Read::textOrEmpty(r.str_coachmobile())},
        {QStringLiteral("培训科目："), r.str_Subject()},
        {QStringLiteral("培训价格："), Read::textOrEmpty(r.str_Price())},
        {QStringLiteral("预约状态："), r.bol_paystatus() ? QStringLiteral("已付款") : QStringLiteral("待付款")},
    };
    for (int n = 0; n < 7; ++n) {
        const bool highlighted = n == 0 || n == 6;
        CaptionLines::add(cell, 8 + 26.0f * float(n), lines[n].first, lines[n].second, highlighted ? orange : grey);
    }
    RowParts::addSeparator(cell, kWaiteRowHeight - 1);
}
