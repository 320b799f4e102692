#include "lessons/HisInfoViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "core/Value.h"
#include "shared/CaptionLines.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Label.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(HisInfoViewController);

HisInfoViewController::HisInfoViewController(QObject* parent) : KTSuperViewController(parent)
{
}

void HisInfoViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    titleLab = outlet<ui::Label>(QStringLiteral("titleLab"));
    dataArr_.clear();
    if (tableview) {
        if (isShortScreen())
            stretchToFoot(tableview);
        wireTable(tableview, this);
    }
    if (titleLab)
        titleLab->setText(QStringLiteral("%1的培训").arg(stuName_));
    sendRequest();
}

void HisInfoViewController::sendRequest()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("starttime"), startStr_);
    params.insert(QStringLiteral("endtime"), endStr_);
    // Another user's id: whether this coach may read that learner is the service's check.
    params.insert(QStringLiteral("studentuid"), studentuid_);
    ServiceRequest::send(QStringLiteral("KRQM4020"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             const QJsonArray records = ServiceRequest::records(answer);
                             if (records.isEmpty())
                                 return;
                             dataArr_ = Value::dictionaryList(records);
                             if (tableview)
                                 tableview->reloadData();
                         });
}

int HisInfoViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(dataArr_.size());
}

ui::TableViewCell* HisInfoViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    if (indexPath.row >= 0 && indexPath.row < dataArr_.size())
        fillRow(cell, dataArr_.at(indexPath.row));
    return cell;
}

void HisInfoViewController::fillRow(ui::TableViewCell* cell, const QJsonObject& r)
{
    CaptionLines::add(cell, 8, QStringLiteral("培训时间："), Read::textOrEmpty(r, QStringLiteral("traintime")),
                        Style::orange());
    CaptionLines::add(cell, 34, QStringLiteral("培训里程："),
                        KTSingletonClass::cacluteMiles(Read::textOrEmpty(r, QStringLiteral("trainmile"))),
                        Style::darkGrey());
    CaptionLines::add(cell, 60, QStringLiteral("培训费用："), Read::textOrEmpty(r, QStringLiteral("trainfee")),
                        Style::darkGrey());
    RowParts::addSeparator(cell, 91);
}
