#include "schools/SchoolCommentViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "core/Value.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "schools/CommentViewController.h"
#include "shared/RowParts.h"
#include "shared/SchoolRow.h"
#include "shared/StarRow.h"
#include "StyleNames.h"

#include <QJsonArray>
#include <algorithm>

UI_REGISTER_VIEW_CONTROLLER(SchoolCommentViewController);

SchoolCommentViewController::SchoolCommentViewController(QObject* parent) : KTSuperViewController(parent)
{
}

void SchoolCommentViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    dataArr_.clear();
    tableview_ = outlet<ui::TableView>(QStringLiteral("tableview"));
    wireTable(tableview_, this);
    sendRequest();
}

void SchoolCommentViewController::sendRequest()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    ServiceRequest::send(QStringLiteral("KRQM30110"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = Value::dictionaryList(ServiceRequest::records(answer));
                             if (tableview_)
                                 tableview_->reloadData();
                         });
}

int SchoolCommentViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(dataArr_.size());
}

ui::TableViewCell* SchoolCommentViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                       const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    if (indexPath.row >= 0 && indexPath.row < dataArr_.size())
        fillRow(cell, dataArr_.at(indexPath.row));
    return cell;
}

void SchoolCommentViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataArr_.size())
        return;
    pushScreen<CommentViewController>([&](auto& rating) { rating.setSchoolDic(dataArr_.at(indexPath.row)); });
}

int SchoolCommentViewController::gradeOf(const QJsonObject& record)
{
    return Read::integer(Read::textOrEmpty(record, QStringLiteral("level")));
}

QString SchoolCommentViewController::enrolmentText(const QJsonObject& record)
{
    return QStringLiteral("(已有%1人报名)").arg(Read::countText(record, QStringLiteral("studentnum")));
}

QString SchoolCommentViewController::addressText(const QJsonObject& record)
{
    return QStringLiteral("地址:%1").arg(Read::textOrEmpty(record, QStringLiteral("address")));
}

void SchoolCommentViewController::fillRow(ui::TableViewCell* cell, const QJsonObject& record)
{
    const float width = ui::Screen::main().bounds().width;

    SchoolRow::addLogo(cell, record);

    // The texts end short of the disclosure arrow (33 points), so a long one's "…" shows.
    const float textWidth = std::min(width - 125, width - 100 - 33 - 8);
    RowParts::addLabel(cell, ui::Rect{100, 15, textWidth, 18}, Read::textOrEmpty(record, QStringLiteral("schoolname")),
                         15, Style::rowName());
    StarRow::addGradeStars(cell->contentView(), 100, 40, gradeOf(record));
    RowParts::addLabel(cell, ui::Rect{100, 63, textWidth, 15}, enrolmentText(record), 12, Style::lightGrey());
    RowParts::addLabel(cell, ui::Rect{100, 85, textWidth, 15}, addressText(record), 12, Style::lightGrey());
    RowParts::addSeparator(cell, kRowHeight - 1);
}
