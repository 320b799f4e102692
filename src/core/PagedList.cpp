#include "core/PagedList.h"

#include "core/KTSingletonClass.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"

#include <algorithm>

QString PagedListBase::footerMessage()
{
    return QStringLiteral("没有更多了");
}

PagedListBase::PagedListBase(int firstPage, PullDown mode)
    : firstPage_(firstPage)
    , mode_(mode)
    , lastArrived_(firstPage - 1)
    , shownLastPage_(firstPage - 1)
{
}

PagedListBase::~PagedListBase() = default;

void PagedListBase::attach(ui::TableView* table, ui::RefreshControl* control)
{
    table_ = table;
    control_ = control;
}

ui::TableView* PagedListBase::table() const
{
    return table_;
}

ui::RefreshControl* PagedListBase::control() const
{
    return control_;
}

PagedListBase::Ticket PagedListBase::pullDown()
{
    ++generation_;
    pageNum_ = firstPage_;
    lastArrived_ = firstPage_ - 1;
    if (mode_ == PullDown::EmptyAtOnce) {
        clearRows();
        if (table_)
            table_->reloadData();
    }
    return {generation_, pageNum_};
}

PagedListBase::Ticket PagedListBase::loadMore()
{
    pageNum_ += 1;
    return {generation_, pageNum_};
}

bool PagedListBase::acceptRecords(const Ticket& ticket, const QJsonArray& records)
{
    if (!isCurrent(ticket))
        return false;
    // The first page of a pull-down that kept the old rows on screen replaces them.
    if (mode_ == PullDown::KeepRowsUntilFirstPage && ticket.page == firstPage_)
        clearRows();
    const qsizetype room = std::min<qsizetype>(kMaxRowsPerAnswer, kMaxRows - rowCount());
    appendRecords(records, std::clamp<qsizetype>(records.size(), 0, std::max<qsizetype>(room, 0)));
    lastArrived_ = ticket.page;
    shownLastPage_ = ticket.page;
    return true;
}

bool PagedListBase::fail(const Ticket& ticket)
{
    if (!isCurrent(ticket))
        return false;
    // A pull-down that kept the rows and got no page: they stay, and the next load-more
    // follows them.
    if (mode_ == PullDown::KeepRowsUntilFirstPage && lastArrived_ < firstPage_)
        lastArrived_ = shownLastPage_;
    pageNum_ = lastArrived_;
    return true;
}

void PagedListBase::settle()
{
    if (control_) {
        control_->endLoadMoreRefreshing();
        if (control_)
            control_->endPullDownRefreshing();
    }
    if (table_)
        table_->reloadData();
}

ServiceRequest::Handler PagedListBase::acceptor(const Ticket& ticket, ServiceRequest::Handler after)
{
    return [this, ticket, after = std::move(after)](const QJsonObject& answer) {
        if (!acceptRecords(ticket, ServiceRequest::records(answer)))
            return;
        settle();
        if (after)
            after(answer);
    };
}

ServiceRequest::Options PagedListBase::options(const Ticket& ticket, ServiceRequest::Options base)
{
    auto onRefusal = std::move(base.onRefusal);
    auto onFailure = std::move(base.onFailure);
    base.onRefusal = [this, ticket, onRefusal](const QJsonObject& answer) {
        if (!fail(ticket))
            return;
        settle();
        if (onRefusal)
            onRefusal(answer);
    };
    base.onFailure = [this, ticket, onFailure] {
        if (!fail(ticket))
            return;
        settle();
        if (onFailure)
            onFailure();
    };
    return base;
}

void PagedListBase::sendForUser(const QString& code, const Ticket& ticket, QObject* owner)
{
    ServiceRequest::send(code, KTSingletonClass::signedInPageParams(ticket.page), ServiceRequest::kAlertTag, nullptr, owner, acceptor(ticket),
                         options(ticket, ServiceRequest::Options{}));
}
