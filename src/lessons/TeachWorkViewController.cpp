#include "lessons/TeachWorkViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "shared/CaptionLines.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/SegmentedControl.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(TeachWorkViewController);

TeachWorkViewController::TeachWorkViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("segmetClick"), [this](ui::View* sender) { segmetClick(sender); });
}

void TeachWorkViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    seg = outlet<ui::SegmentedControl>(QStringLiteral("seg"));
    pageType_ = 0;
    if (tableview) {
        if (isShortScreen())
            stretchToFoot(tableview);
        wireTable(tableview, this);
    }
    loadPullToRefresh();
}

void TeachWorkViewController::loadPullToRefresh()
{
    if (!tableview)
        return;
    ctrl_Refresh_ = new ui::RefreshControl(tableview, this);
    ctrl_Refresh_->setShowsStatusText(true);
    wait_.attach(tableview, ctrl_Refresh_);
    have_.attach(tableview, ctrl_Refresh_);
    ctrl_Refresh_->startPullDownRefreshing();
}

void TeachWorkViewController::sendRequest_Wait(const PagedListBase::Ticket& ticket)
{
    // The answer goes to the list of its own request, whichever tab shows when it comes.
    wait_.sendForUser(QStringLiteral("KRQM405"), ticket, this);
}

void TeachWorkViewController::sendRequest_Have(const PagedListBase::Ticket& ticket)
{
    have_.sendForUser(QStringLiteral("KRQM4010"), ticket, this);
}

void TeachWorkViewController::refreshFinshed()
{
    visibleList().settle();
}

void TeachWorkViewController::beginPullDownRefreshing()
{
    if (pageType_ == 1)
        sendRequest_Have(have_.pullDown());
    else
        sendRequest_Wait(wait_.pullDown());
}

void TeachWorkViewController::beginLoadMoreRefreshing()
{
    if (pageType_ == 1)
        sendRequest_Have(have_.loadMore());
    else
        sendRequest_Wait(wait_.loadMore());
}

QString TeachWorkViewController::displayAutoLoadMoreRefreshedMessage()
{
    return PagedListBase::footerMessage();
}

bool TeachWorkViewController::hasMoreToLoad()
{
    return visibleList().hasMore();
}

void TeachWorkViewController::segmetClick(ui::View* sender)
{
    auto* control = qobject_cast<ui::SegmentedControl*>(sender);
    if (!control)
        return;
    pageType_ = control->selectedSegmentIndex() == 1 ? 1 : 0;
    if (visibleList().count() == 0) {
        if (ctrl_Refresh_)
            ctrl_Refresh_->startPullDownRefreshing();
        else
            beginPullDownRefreshing();
    }
    if (tableview)
        tableview->reloadData();
}

int TeachWorkViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return visibleList().count();
}

ui::TableViewCell* TeachWorkViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    if (const QJsonObject* record = visibleList().rowAt(indexPath.row))
        fillRow(cell, *record);
    return cell;
}

void TeachWorkViewController::fillRow(ui::TableViewCell* cell, const QJsonObject& r)
{
    const QString when = QStringLiteral("%1(%2--%3)")
                             .arg(Read::textOrEmpty(r, QStringLiteral("date")), Read::textOrEmpty(r, QStringLiteral("starttime")),
                                  Read::textOrEmpty(r, QStringLiteral("endtime")));
    CaptionLines::add(cell, 8, QStringLiteral("预约时间："), when, Style::orange());
    CaptionLines::add(cell, 34, QStringLiteral("学员姓名："), Read::textOrEmpty(r, QStringLiteral("studentname")),
                        Style::darkGrey());
    CaptionLines::add(cell, 60, QStringLiteral("学员电话："), Read::textOrEmpty(r, QStringLiteral("studentmobile")),
                        Style::darkGrey());
    CaptionLines::add(cell, 86, QStringLiteral("培训科目："),
                        KTSingletonClass::cacluteSubject(Read::textOrEmpty(r, QStringLiteral("subject"))),
                        Style::darkGrey());
    RowParts::addSeparator(cell, 112);
}
