#include "schools/ExamPlanViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/data/ImageLoader.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "platform/views/TextLayout.h"
#include "schools/ExamPlaceRow.h"
#include "shared/RowParts.h"
#include "schools/MyExamViewController.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(ExamPlanViewController);

namespace {

// The request's "uid" and "schoolcode" (the learner's own school; left out without one).
QJsonObject learnerParams()
{
    return KTSingletonClass::signedInParams();
}

}  // namespace

ExamPlanViewController::ExamPlanViewController(QObject* parent) : KTSuperViewController(parent)
{
}

void ExamPlanViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    logoImg = outlet<ui::ImageView>(QStringLiteral("logoImg"));
    nameLab = outlet<ui::Label>(QStringLiteral("nameLab"));
    numLab = outlet<ui::Label>(QStringLiteral("numLab"));
    passLab = outlet<ui::Label>(QStringLiteral("passLab"));
    addLab = outlet<ui::Label>(QStringLiteral("addLab"));
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));

    if (logoImg) {
        logoImg->setClipsToBounds(true);
        logoImg->setContentMode(ui::ContentMode::ScaleAspectFill);
        ui::ImageLoader::shared().setImage(logoImg, Read::textOrEmpty(examDic_, QStringLiteral("imgpath")),
                                           ui::Image::named(QStringLiteral("tempImg")));
    }
    if (nameLab)
        nameLab->setText(Read::textOrEmpty(examDic_, QStringLiteral("name")));
    if (numLab)
        numLab->setText(ExamPlaceRow::examineesText(examDic_));
    if (passLab)
        passLab->setText(ExamPlaceRow::passRateText(examDic_));
    if (addLab) {
        const QString address = ExamPlaceRow::addressText(examDic_);
        addLab->setText(address);
        // An address a little too long for one line shrinks onto it rather than leave a
        // character or two alone on a second line; a longer one takes both lines.
        if (ui::TextLayout::fitsOnLine(address, ui::systemFont(10), addLab->frame().width)) {
            addLab->setNumberOfLines(1);
            addLab->setAdjustsFontSizeToFitWidth(true);
        }
    }

    dataArr_ = QJsonArray();
    if (isShortScreen())
        stretchToFoot(tableview);
    wireTable(tableview, this);
    sendRequest();
}

void ExamPlanViewController::sendRequest()
{
    QJsonObject params = learnerParams();
    params.insert(QStringLiteral("examroomid"), Read::textOrEmpty(examDic_, QStringLiteral("examroomid")));
    ServiceRequest::send(QStringLiteral("KRQM3095"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = ServiceRequest::records(answer);
                             if (tableview)
                                 tableview->reloadData();
                         });
}

void ExamPlanViewController::bookBtnClick(ui::View* sender)
{
    const int row = sender ? sender->tag() : -1;
    if (row < 0 || row >= dataArr_.size())
        return;
    const QJsonObject plan = dataArr_.at(row).toObject();
    // No confirmation: the overlay's mask keeps a second tap away while the booking runs.
    QJsonObject params = learnerParams();
    params.insert(QStringLiteral("examroomid"), Read::textOrEmpty(examDic_, QStringLiteral("examroomid")));
    params.insert(QStringLiteral("examplancode"), Read::textOrEmpty(plan, QStringLiteral("examplancode")));
    ServiceRequest::send(QStringLiteral("KRQM30100"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject&) {
                             ui::ProgressHUD::showInfoWithStatus(QStringLiteral("预约成功"));
                             popToExamList();
                         });
}

void ExamPlanViewController::popToExamList()
{
    ui::NavigationController* nav = navigationController();
    if (!nav)
        return;
    // The learner's exam list nearest the root; none: the screen stays.
    for (ui::ViewController* screen : nav->viewControllers()) {
        if (qobject_cast<MyExamViewController*>(screen)) {
            nav->popToViewController(screen, true);
            return;
        }
    }
}

int ExamPlanViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(dataArr_.size());
}

ui::TableViewCell* ExamPlanViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    const int row = indexPath.row;
    if (row < 0 || row >= dataArr_.size())
        return cell;
    const QJsonObject plan = dataArr_.at(row).toObject();
    struct Line {
        QString format;
        QString key;
        QColor color;
    };
    const Line lines[] = {
        {QStringLiteral("考试时间：%1"), QStringLiteral("examtime"), Style::orange()},
        {QStringLiteral("可考人数：%1"), QStringLiteral("examineecount"), Style::darkGrey()},
        {QStringLiteral("已报人数：%1"), QStringLiteral("alreadycount"), Style::darkGrey()},
    };
    float y = 8;
    for (const Line& line : lines) {
        RowParts::addLabel(cell, ui::Rect{15, y, 195, 18}, line.format.arg(Read::textOrEmpty(plan, line.key)), 14,
                             line.color);
        y += 26;
    }
    RowParts::addBookButton(cell, ui::Rect{210, 25, 100, 36}, row,
                              [this](ui::Button* button) { bookBtnClick(button); });
    RowParts::addSeparator(cell, kRowHeight - 1);
    return cell;
}
