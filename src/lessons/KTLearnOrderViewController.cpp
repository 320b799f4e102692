#include "lessons/KTLearnOrderViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/KTE_LearnModel.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTOrderCell.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/KTTypeCell.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(KTLearnOrderViewController);

KTLearnOrderViewController::KTLearnOrderViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::TableView* KTLearnOrderViewController::tab_List() const
{
    return outlet<ui::TableView>(QStringLiteral("tab_List"));
}

void KTLearnOrderViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    arr_Resent_.clear();
    arr_Type_.clear();
    if (isShortScreen())
        flashViewScroll();
    wireTable(tab_List(), this);
    sendRequest();
}

void KTLearnOrderViewController::flashViewScroll()
{
    stretchToFoot(tab_List());
}

QJsonObject KTLearnOrderViewController::requestParameters()
{
    return KTSingletonClass::signedInParams();
}

void KTLearnOrderViewController::sendRequest()
{
    ServiceRequest::send(QStringLiteral("KRQM3015"), requestParameters(), ServiceRequest::kAlertTag, this, this,
                         [this](const QJsonObject& answer) {
                             const QJsonObject record = ServiceRequest::firstRecord(answer);
                             arr_Type_ += Value::filledList<KTE_LearnTypeModel>(record.value(QStringLiteral("traintypes")).toArray());
                             arr_Resent_ += Value::filledList<KTE_LearnModel>(record.value(QStringLiteral("orderhistory")).toArray());
                             if (ui::TableView* table = tab_List())
                                 table->reloadData();
                         });
}

int KTLearnOrderViewController::numberOfRowsInSection(ui::TableView*, int section)
{
    return int(section == 0 ? arr_Type_.size() : arr_Resent_.size());
}

float KTLearnOrderViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    return indexPath.section == 0 ? kTypeRowHeight : kOrderRowHeight;
}

ui::View* KTLearnOrderViewController::viewForHeaderInSection(ui::TableView*, int section)
{
    auto* label = new ui::Label(ui::Rect{0, 0, ui::Screen::main().bounds().width, kHeaderHeight});
    label->setBackgroundColor(Style::divider());
    label->setText(section == 0 ? QStringLiteral("    培训类型") : QStringLiteral("    近期预约"));
    label->setTextColor(Style::darkGrey());
    label->setFont(ui::boldSystemFont(13));
    return label;
}

ui::TableViewCell* KTLearnOrderViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                    const ui::IndexPath& indexPath)
{
    const int row = indexPath.row;
    if (indexPath.section == 0) {
        auto* cell = qobject_cast<KTTypeCell*>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Indentifier")));
        if (!cell)
            cell = KTTypeCell::load();
        if (!cell)
            return new ui::TableViewCell();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        if (row >= 0 && row < arr_Type_.size()) {
            const std::shared_ptr<KTE_LearnTypeModel> type = arr_Type_[row];
            cell->setStr_Name(Read::textOrEmpty(type->str_typename()));
            cell->setBtnClicked([this, type](KTTypeCell*) {
                pendingType_ = type;
                performSegue(QStringLiteral("SEGUE_PUSH_OrderTeacher"), this);
            });
        }
        return cell;
    }
    auto* cell = qobject_cast<KTOrderCell*>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("CellIndentifier")));
    if (!cell)
        cell = KTOrderCell::load();
    if (!cell)
        return new ui::TableViewCell();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (row >= 0 && row < arr_Resent_.size()) {
        const std::shared_ptr<KTE_LearnModel> booking = arr_Resent_[row];
        cell->setStr_Name(Read::textOrEmpty(booking->str_schoolname()));
        cell->setStr_Teacher(Read::textOrEmpty(booking->str_coachname()));
        cell->setStr_Type(Read::textOrEmpty(booking->str_ordertypename()));
        cell->setStr_subject(Read::textOrEmpty(booking->str_subjcet()));
        cell->setBtnClicked([this, booking](KTOrderCell*) {
            pendingResent_ = booking;
            performSegue(QStringLiteral("SEGUE_PUSH_ResentOrder"), this);
        });
    }
    return cell;
}

void KTLearnOrderViewController::prepareForSegue(ui::StoryboardSegue& segue, QObject*)
{
    if (segue.identifier == QStringLiteral("SEGUE_PUSH_OrderTeacher")) {
        if (auto* coaches = qobject_cast<KTOrderTeacherViewController*>(segue.destination))
            coaches->setAModel(pendingType_);
    } else if (segue.identifier == QStringLiteral("SEGUE_PUSH_ResentOrder")) {
        if (auto* timetable = qobject_cast<KTTeacherOrderViewController*>(segue.destination)) {
            timetable->setAModel_Resent(pendingResent_);
            const QString school = pendingResent_ ? Read::textAsItComes(pendingResent_->str_schoolcode()) : QString();
            timetable->setStr_SchoolCode(school);
        }
    }
    pendingType_.reset();
    pendingResent_.reset();
}

void KTLearnOrderViewController::buttonClicked(ui::View* sender)
{
    popOnBackButton(sender);
}

void KTLearnOrderViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == ServiceRequest::kAlertTag && buttonIndex == 0)
        backAction();
}
