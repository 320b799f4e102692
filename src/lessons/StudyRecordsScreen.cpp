#include "lessons/StudyRecordsScreen.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "core/Value.h"
#include "shared/CaptionLines.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

StudyRecordsScreen::StudyRecordsScreen(QObject* parent) : KTSuperViewController(parent)
{
}

void StudyRecordsScreen::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    dataArr_.clear();
    if (tableview) {
        if (isShortScreen())
            stretchToFoot(tableview);
        wireTable(tableview, this);
    }
    sendRequest();
}

void StudyRecordsScreen::sendRequest()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("subject"), subjectStr_);
    addParams(params);
    ServiceRequest::send(requestCode(), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = Value::dictionaryList(ServiceRequest::records(answer));
                             if (tableview)
                                 tableview->reloadData();
                         });
}

int StudyRecordsScreen::numberOfRowsInSection(ui::TableView*, int)
{
    return int(dataArr_.size());
}

ui::TableViewCell* StudyRecordsScreen::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                       const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    cell->setAccessoryType(accessory());
    if (indexPath.row < 0 || indexPath.row >= dataArr_.size())
        return cell;
    const QJsonObject& r = dataArr_.at(indexPath.row);
    CaptionLines::add(cell, 8, firstCaption(), Read::textOrEmpty(r, firstKey()), Style::orange());
    CaptionLines::add(cell, 34, QStringLiteral("培训学时："),
                        KTSingletonClass::cacluteHours(Read::textOrEmpty(r, QStringLiteral("traintime"))),
                        Style::darkGrey());
    CaptionLines::add(cell, 60, QStringLiteral("培训费用："),
                        Read::textOrEmpty(r, QStringLiteral("trainexpense")) + QStringLiteral("元"),
                        Style::darkGrey());
    RowParts::addSeparator(cell, 92);
    return cell;
}
