#include "schools/MyExamViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "schools/ExamCommentViewController.h"
#include "schools/ExamListViewController.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(MyExamViewController);

MyExamViewController::MyExamViewController(QObject* parent) : KTSuperViewController(parent)
{
}

void MyExamViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    dataArr_ = QJsonArray();
    if (isShortScreen())
        stretchToFoot(tableview);
    wireTable(tableview, this);
}

void MyExamViewController::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    // Every time: a booking or a rating made further up shows as soon as the learner is back.
    sendRequest();
}

void MyExamViewController::sendRequest()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    ServiceRequest::send(QStringLiteral("KRQM3085"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = ServiceRequest::records(answer);
                             if (tableview)
                                 tableview->reloadData();
                         });
}

void MyExamViewController::bookBtnClick(ui::View*)
{
    // Nothing is handed over: the list starts from the learner's district.
    pushScreen<ExamListViewController>();
}

void MyExamViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= dataArr_.size())
        return;
    pushScreen<ExamCommentViewController>([&](auto& comment) { comment.setExamDic(dataArr_.at(row).toObject()); });
}

int MyExamViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(dataArr_.size());
}

QString MyExamViewController::scoreText(const QJsonObject& record)
{
    const QJsonValue score = record.value(QStringLiteral("score"));
    if (score.isUndefined() || score.isNull())
        return QStringLiteral("等待考试");
    return Read::textOrEmpty(score);
}

ui::TableViewCell* MyExamViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                               const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    const int row = indexPath.row;
    if (row < 0 || row >= dataArr_.size())
        return cell;
    const QJsonObject record = dataArr_.at(row).toObject();
    const float width = ui::Screen::main().bounds().width;

    ui::Label* subject = RowParts::addLabel(
        cell, ui::Rect{0, 0, 90, 112},
        KTSingletonClass::cacluteSubject(QJsonValue(Read::textOrEmpty(record, QStringLiteral("subject")))), 15, Qt::white,
        ui::TextAlignment::Center);
    subject->setBackgroundColor(Style::orange());

    // A null or absent status reads as 0: the subject can be booked.
    const QJsonValue status = record.value(QStringLiteral("status"));
    if (Read::integer(status) != 0) {
        const QString lines[] = {
            QStringLiteral("考场：%1").arg(Read::textOrEmpty(record, QStringLiteral("examroom"))),
            QStringLiteral("时间：%1").arg(Read::textOrEmpty(record, QStringLiteral("examtime"))),
            QStringLiteral("状态：%1").arg(KTSingletonClass::cacluteExamStatus(QJsonValue(Read::textOrEmpty(status)))),
            QStringLiteral("得分：%1").arg(scoreText(record)),
        };
        float y = 8;
        for (const QString& line : lines) {
            RowParts::addLabel(cell, ui::Rect{96, y, width - 115, 18}, line, 14,
                                 y == 8 ? Style::orange() : Style::darkGrey());
            y += 26;
        }
    } else {
        RowParts::addBookButton(cell, ui::Rect{152, 38, 100, 36}, row,
                                  [this](ui::Button* button) { bookBtnClick(button); });
    }
    RowParts::addSeparator(cell, kRowHeight - 1);
    return cell;
}
