#pragma once
#include "core/ServiceRequest.h"
#include "core/Value.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {
class RefreshControl;
class TableView;
}  // namespace ui

// The paging of one list screen: the page counter, the rows received so far and the
// settling of the list's refresh control and table. Every paged screen holds one.
//
//   - The counter starts at 0 ("pageNum"). pullDown() asks for the screen's first page (1,
//     or 0 for the search); loadMore() for the page after the current one.
//   - Each request gets a ticket. An answer is taken only when its ticket belongs to the
//     current generation: a pull-down starts a new generation, so the answers of requests
//     sent before it (a late load-more, an earlier pull-down) are dropped without a trace.
//   - Accepted pages are appended in answer order. A pull-down empties the rows at once
//     (EmptyAtOnce) or keeps them until its first page arrives and replaces them
//     (KeepRowsUntilFirstPage). In that mode the answer to a first-page request always
//     replaces the rows, whatever the counter says when it arrives.
//   - A refused or failed page winds the counter back to the last page that arrived (to
//     before the first page when none arrived since the pull-down), so the next load-more
//     asks for the failed page again. In KeepRowsUntilFirstPage mode a pull-down whose
//     first page does not arrive leaves the rows on screen and the counter where those rows
//     ended, so the next load-more asks for the page after them.
//   - settle() ends the control's load-more state, then its pull-down state, then reloads
//     the table.
//   - A ceiling: an answer adds at most kMaxRowsPerAnswer rows (the page asked for and one
//     page's worth more) and the list holds at most kMaxRows; records past either are
//     dropped. At kMaxRows hasMore() is false, and the screen tells its refresh control so
//     (RefreshControlDelegate::hasMoreToLoad): the footer then says "没有更多了" and loads
//     nothing until a pull-down starts over.
//
// With the request pattern:
//
//   const PagedListBase::Ticket ticket = list.loadMore();   // or pullDown()
//   params["page"] = QString::number(ticket.page);
//   ServiceRequest::send(code, params, tag, delegate, screen, list.acceptor(ticket),
//                        list.options(ticket, ServiceRequest::quiet()));
//
// The closures refer to the list: the owner given to ServiceRequest::send must be the screen
// that holds it, so they never run after it has gone. Other roads (a request tool) call
// accept()/fail() and settle() themselves.
class PagedListBase {
public:
    enum class PullDown { EmptyAtOnce, KeepRowsUntilFirstPage };

    struct Ticket {
        quint64 generation = 0;
        int page = 0;
    };

    // The rows of one page as the service sends them (the school search asks for this many).
    static constexpr int kPageSize = 10;
    // Rows one answer may add: its page and one page's worth more. A service that sends
    // more than asked for is mistaken; what it sent beyond this is dropped.
    static constexpr int kMaxRowsPerAnswer = 2 * kPageSize;
    // Rows a list holds at most: 200 pages (about 120,000 points of rows at 60 points a row),
    // the ceiling of every list of records (Value::kMaxListRecords). The lists that take a
    // whole answer at once keep it too (Value::filledList, or Value::dictionaryList for the
    // records a screen keeps as they came).
    static constexpr int kMaxRows = Value::kMaxListRecords;

    // The footer text of every paged list's refresh control.
    static QString footerMessage();

    explicit PagedListBase(int firstPage = 1, PullDown mode = PullDown::EmptyAtOnce);
    virtual ~PagedListBase();
    PagedListBase(const PagedListBase&) = delete;
    PagedListBase& operator=(const PagedListBase&) = delete;

    // The table reloaded by pullDown() and settle(), and the control settled; neither is
    // owned, and either may be left out.
    void attach(ui::TableView* table, ui::RefreshControl* control);
    ui::TableView* table() const;
    ui::RefreshControl* control() const;

    int firstPage() const { return firstPage_; }
    PullDown pullDownMode() const { return mode_; }
    // The page asked for last (after a wind-back: the last page that arrived).
    int pageNum() const { return pageNum_; }
    quint64 generation() const { return generation_; }

    // Starts over from the first page (a new generation); in EmptyAtOnce mode the rows are
    // emptied and the table reloaded at once.
    Ticket pullDown();
    // The next page, in the current generation.
    Ticket loadMore();
    // True while the ticket's answer would still be taken.
    bool isCurrent(const Ticket& ticket) const { return ticket.generation == generation_; }
    // False once the list holds kMaxRows rows: it takes nothing more until a pull-down.
    bool hasMore() const { return rowCount() < kMaxRows; }

    // A refused or failed page: winds the counter back (current tickets only). Returns
    // whether the ticket was current.
    bool fail(const Ticket& ticket);
    // Ends the control's load-more state, then its pull-down state, and reloads the table.
    void settle();

    // Closures for ServiceRequest::send: an accepted answer's "datas" is taken as the
    // ticket's page, a refusal or failure winds back; current tickets then settle the list,
    // stale ones do nothing. `base` keeps its overlay and message choices; its own
    // onRefusal/onFailure run after the list's handling, for current tickets only.
    ServiceRequest::Handler acceptor(const Ticket& ticket, ServiceRequest::Handler after = {});
    ServiceRequest::Options options(const Ticket& ticket, ServiceRequest::Options base);

    // The ticket's page of a list of the signed-in user, with the request pattern: "uid",
    // "schoolcode" (of the user's first school application) and "page"; a refusal shows the
    // tip alert (tag 19951023) and then the list settles. `owner` is the screen that holds
    // the list.
    void sendForUser(const QString& code, const Ticket& ticket, QObject* owner);

protected:
    // Takes an arrived page's records (in answer order); false for a stale ticket.
    bool acceptRecords(const Ticket& ticket, const QJsonArray& records);
    virtual int rowCount() const = 0;
    virtual void clearRows() = 0;
    // Appends the first `count` records (count is within the array).
    virtual void appendRecords(const QJsonArray& records, qsizetype count) = 0;

private:
    int firstPage_;
    PullDown mode_;
    int pageNum_ = 0;
    int lastArrived_ = 0;
    // The page the rows end with (in KeepRowsUntilFirstPage mode they may be those of an
    // earlier generation).
    int shownLastPage_ = 0;
    quint64 generation_ = 0;
    QPointer<ui::TableView> table_;
    QPointer<ui::RefreshControl> control_;
};

// The rows are of type Row, each made from one record of an answer's "datas" by the
// screen's row maker (by default, for QJsonObject rows, the record itself: an element that
// is not an object gives an empty record, so the row count follows the answer).
template <class Row> class PagedList : public PagedListBase {
public:
    using RowMaker = std::function<Row(const QJsonValue& record)>;

    explicit PagedList(int firstPage = 1, PullDown mode = PullDown::EmptyAtOnce, RowMaker maker = defaultMaker())
        : PagedListBase(firstPage, mode)
        , maker_(std::move(maker))
    {
    }

    // "dataArr": the rows so far.
    const QList<Row>& rows() const { return *rows_; }
    // The same list object, for a screen that shows this list too (the map of the loaded
    // schools): it sees every later change.
    std::shared_ptr<const QList<Row>> sharedRows() const { return rows_; }
    int count() const { return int(rows_->size()); }
    // The row at `index`, or nullptr outside the list.
    const Row* rowAt(int index) const { return index >= 0 && index < rows_->size() ? &(*rows_)[index] : nullptr; }

    // Takes an arrived page; false (nothing changes) for a stale ticket.
    bool accept(const Ticket& ticket, const QJsonArray& records) { return acceptRecords(ticket, records); }

protected:
    int rowCount() const override { return count(); }
    void clearRows() override { rows_->clear(); }
    void appendRecords(const QJsonArray& records, qsizetype count) override
    {
        for (qsizetype i = 0; i < count; ++i)
            rows_->append(maker_ ? maker_(records.at(i)) : Row());
    }

private:
    static RowMaker defaultMaker()
    {
        if constexpr (std::is_same_v<Row, QJsonObject>)
            return [](const QJsonValue& record) { return record.toObject(); };
        else
            return {};
    }

    RowMaker maker_;
    std::shared_ptr<QList<Row>> rows_ = std::make_shared<QList<Row>>();
};
