#include "account/KTNotificationViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "StyleNames.h"

#include <QJsonObject>

UI_REGISTER_VIEW_CONTROLLER(KTNotificationViewController);

namespace {
const QString kCellIdentifier = QStringLiteral("CellIndentifier");
}  // namespace

KTNotificationViewController::KTNotificationViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

bool KTNotificationViewController::rowForRecord(const QJsonValue& element, Row& row)
{
    if (!element.isObject())
        return false;
    row.record = Value::filled<NoticeRecord>(element.toObject());
    row.models = KTNotificationModels::modelsWithRecord(*row.record);
    return true;
}

void KTNotificationViewController::Notices::appendRecords(const QJsonArray& records, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        Row row;
        if (rowForRecord(records.at(i), row))
            rows.append(row);
    }
}

void KTNotificationViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tab_List_ = outlet<ui::TableView>(QStringLiteral("tab_List"));
    if (isShortScreen())
        stretchToFoot(tab_List_);
    list_.rows.clear();
    str_CurrentPage_ = QStringLiteral("0");
    if (tab_List_) {
        tab_List_->setBackgroundColor(Style::listPage());
        wireTable(tab_List_, this);
    }
    loadPullToRefresh();
}

void KTNotificationViewController::buttonClicked(ui::View* sender)
{
    popOnBackButton(sender);
}

void KTNotificationViewController::loadPullToRefresh()
{
    if (!tab_List_)
        return;
    ctrl_Refresh_ = new ui::RefreshControl(tab_List_, this);
    ctrl_Refresh_->setShowsStatusText(true);
    list_.attach(tab_List_, ctrl_Refresh_);
    ctrl_Refresh_->startPullDownRefreshing();
}

void KTNotificationViewController::refreshFinshed()
{
    list_.settle();
}

void KTNotificationViewController::sendRequest(const PagedListBase::Ticket& ticket)
{
    const QString uid = KTSingletonClass::shareSingletonClass()->currentUid();
    QJsonObject params;
    // Without a user id the service gets an empty "uid", not none.
    params.insert(QStringLiteral("uid"), uid.isEmpty() ? QStringLiteral("") : uid);
    params.insert(QStringLiteral("page"), QString::number(ticket.page));

    ServiceRequest::Options options;
    options.refusalAlert = false;
    options.onRefusal = [this](const QJsonObject&) { showTipAlert(QStringLiteral("链接故障，请稍后再试"), kRefusalTag); };
    // The helper takes the page's rows and settles the control and the table (refreshFinshed);
    // an accepted page, even an empty one, moves the counter on.
    ServiceRequest::send(QStringLiteral("KRQM1015"), params, kRefusalTag, this, this,
                         list_.acceptor(ticket,
                                        [this](const QJsonObject&) {
                                            str_CurrentPage_ =
                                                QString::asprintf("%d", Read::integer(str_CurrentPage_) + 1);
                                        }),
                         list_.options(ticket, options));
}

void KTNotificationViewController::beginPullDownRefreshing()
{
    str_CurrentPage_ = QStringLiteral("1");
    sendRequest(list_.pullDown());
}

void KTNotificationViewController::beginLoadMoreRefreshing()
{
    sendRequest(list_.loadMore());
}

QString KTNotificationViewController::displayAutoLoadMoreRefreshedMessage()
{
    return PagedListBase::footerMessage();
}

bool KTNotificationViewController::hasMoreToLoad()
{
    return list_.hasMore();
}

int KTNotificationViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(list_.rows.size());
}

float KTNotificationViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= list_.rows.size())
        return kTitleHeight;
    return kTitleHeight + list_.rows[indexPath.row].models.aViewHeight;
}

ui::TableViewCell* KTNotificationViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                       const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Qt::white);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // Emptied and built anew from the notice each time the row is shown.
    cell->contentView()->removeAllSubviews();
    if (indexPath.row < 0 || indexPath.row >= list_.rows.size())
        return cell;
    Row& row = list_.rows[indexPath.row];
    const float width = ui::Screen::main().bounds().width;

    // The title line keeps its 30 points whatever lies beneath it.
    auto* title = new ui::Label(ui::Rect{15, 0, width - 30, kTitleHeight});
    title->setTextAlignment(ui::TextAlignment::Left);
    title->setFont(ui::systemFont(15));
    title->setText(row.record->str_Name);
    cell->contentView()->addSubview(title);

    if (row.models.aViewHeight > 0) {
        if (KTCellViewContain* message = KTCellViewContain::load()) {
            message->flashViewContent(row.record->str_Time, row.record->str_From, row.record->str_Content,
                                      row.models.aViewHeight - KTCellViewContain::baseHeight());
            ui::Rect frame = message->frame();
            frame.y = kTitleHeight;
            frame.width = width;
            message->setFrame(frame);
            cell->contentView()->addSubview(message);
            row.models.aViewContent = message;
        }
    }
    // The light-grey line at the row's foot.
    auto* line = new ui::View(ui::Rect{0, kTitleHeight + row.models.aViewHeight - 0.5f, width, 0.5f});
    line->setBackgroundColor(Style::rowLine());
    cell->contentView()->addSubview(line);
    return cell;
}

void KTNotificationViewController::didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void KTNotificationViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kRefusalTag && buttonIndex == 0)
        backAction();
}
