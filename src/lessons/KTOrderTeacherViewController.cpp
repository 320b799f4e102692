#include "lessons/KTOrderTeacherViewController.h"

#include "core/KTB_UserModel.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/CoachHeader.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTTeacherCell.h"
#include "lessons/KTTeacherDetailViewController.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/system/NotificationCenter.h"
#include "platform/text/DateText.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Image.h"
#include "platform/views/Label.h"
#include "shared/SchoolRow.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(KTOrderTeacherViewController);

namespace {

const QString kCellIdentifier = QStringLiteral("CellIndentifier");

ui::View* line(const ui::Rect& frame)
{
    auto* view = new ui::View(frame);
    view->setBackgroundColor(Style::listLine());
    return view;
}

}  // namespace

KTOrderTeacherViewController::KTOrderTeacherViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::TableView* KTOrderTeacherViewController::tab_List() const
{
    return outlet<ui::TableView>(QStringLiteral("tab_List"));
}

void KTOrderTeacherViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    arr_DataSouce_.clear();
    subject_ = QStringLiteral("2");
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    session->setIndex_Sex(kSexTag);
    session->setIndex_Age(kAgeTag);
    session->setIndex_Star(kStarTag);
    if (isShortScreen())
        flashViewScroll();

    const std::shared_ptr<KTUserInfo> user = session->obj_UserInfo();
    const KTB_UserModel* app = user ? user->firstUserApp() : nullptr;
    schoolCode_ = app ? app->str_schoolcode() : QString();
    schoolName_ = app ? app->str_schoolname() : QString();

    if (ui::TableView* table = tab_List()) {
        table->registerCellFactory(kCellIdentifier,
                                   [] { return ui::ViewLoader::load<KTTeacherCell>(QStringLiteral("KTTeacherCell")); });
        wireTable(table, this);
    }
    // Observed until this screen goes.
    ui::NotificationCenter::defaultCenter().addObserver(
        this, SchoolRow::kChangeSchoolNTF,
        [this](const ui::Notification& notification) { changeSchoolNTF(notification.object); });
}

void KTOrderTeacherViewController::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    sendRequest();
}

void KTOrderTeacherViewController::flashViewScroll()
{
    stretchToFoot(tab_List());
}

QJsonObject KTOrderTeacherViewController::requestParameters() const
{
    const KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    QJsonObject params = KTSingletonClass::signedInParamsForSchool(schoolCode_);
    KTSingletonClass::insertParam(params, QStringLiteral("ordertype"),
                                  aModel_ ? Read::textAsItComes(aModel_->str_typeid()) : QString());
    params.insert(QStringLiteral("subject"), subject_);
    params.insert(QStringLiteral("date"), ui::DateText::today());

    const qint64 sex = session->index_Sex();
    params.insert(QStringLiteral("sex"), sex == kSexTag         ? QStringLiteral("")
                                         : sex == kSexTag + 1 ? QStringLiteral("男")
                                                              : QStringLiteral("女"));
    // The filter's teaching-years buttons, in order: "不限", "1年以上", "2年以上", "3年以上",
    // "5年以上", "6年以上". The service takes the least number of years, so the button's place
    // (0 to 5) is that number up to the fourth and one less from the fifth on: there is no
    // "4年以上" button, and 4 is never sent.
    const qint64 age = session->index_Age() - kAgeTag;
    params.insert(QStringLiteral("teachage"), QString::number(age <= 3 ? age : age + 1));
    params.insert(QStringLiteral("star"), QString::number(session->index_Star() - kStarTag));
    return params;
}

void KTOrderTeacherViewController::sendRequest()
{
    const QJsonObject params = requestParameters();
    if (dic_Temp_ && *dic_Temp_ == params)
        return;
    // No row outlives its record: the emptied list shows at once.
    arr_DataSouce_.clear();
    reloadTable();
    dic_Temp_ = params;

    ServiceRequest::Options options;
    // After a transport failure the same parameters ask again on the next appearance.
    options.onFailure = [this] { dic_Temp_.reset(); };
    ServiceRequest::send(QStringLiteral("KRQM3020"), params, ServiceRequest::kAlertTag, this, this,
                         [this](const QJsonObject& answer) {
                             arr_DataSouce_ += Value::filledList<KTE_TeacherModel>(
                                 ServiceRequest::records(answer), kMaxRows - arr_DataSouce_.size(),
                                 [this](const QJsonObject& entry) { return KTE_TeacherModel::withAnswer(entry, subject_); });
                             reloadTable();
                         },
                         options);
}

void KTOrderTeacherViewController::reloadTable()
{
    if (ui::TableView* table = tab_List())
        table->reloadData();
}

void KTOrderTeacherViewController::changeSchoolNTF(const QVariant& object)
{
    // Any sender may post the notice: only a well-formed school is taken.
    if (object.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap school = object.toMap();
    const QVariant code = school.value(QStringLiteral("schoolCode"));
    if (code.typeId() != QMetaType::QString || code.toString().isEmpty())
        return;
    const QVariant name = school.value(QStringLiteral("schoolName"));
    schoolName_ = name.typeId() == QMetaType::QString ? name.toString() : QString();
    schoolCode_ = code.toString();
    if (dic_Temp_ && *dic_Temp_ == requestParameters())
        return;
    arr_DataSouce_.clear();
    reloadTable();
    sendRequest();
}

ui::View* KTOrderTeacherViewController::viewForHeaderInSection(ui::TableView*, int)
{
    const float width = ui::Screen::main().bounds().width;
    auto* header = new ui::View(ui::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(Qt::white);

    auto* school = new ui::Label(ui::Rect{0, 0, width, 39});
    school->setText(QStringLiteral("   驾校名称：%1").arg(schoolName_));
    school->setBackgroundColor(Qt::white);
    school->setTextColor(Style::darkGrey());
    school->setFont(ui::boldSystemFont(13));
    header->addSubview(school);

    auto* change = new ui::Button(ui::Rect{width - 60, 8, 50, 24});
    change->setBackgroundImage(ui::Image::named(QStringLiteral("Z_CommonImage_BtnSmall")));
    change->setTitle(QStringLiteral("切换"));
    change->setTitleColor(Qt::white);
    change->setTitleFontSize(13);
    change->setTag(kSwitchTag);
    change->addTarget(this, [this](ui::Control* sender) { buttonClicked(sender); }, ui::ControlEvent::TouchUpInside);
    const std::shared_ptr<KTUserInfo> user = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
    change->setHidden(!(user && user->bol_moreschool()));
    header->addSubview(change);

    const QColor tabBackground = Style::tab();
    const bool second = Read::integer(subject_) == 2;
    auto makeTab = [&](float x, const QString& title, bool selected, const QString& value) {
        auto* tab = new ui::Button(ui::Rect{x, 40, width / 2, 40});
        tab->setBackgroundColor(tabBackground);
        tab->setTitle(title);
        tab->setTitleFontSize(15);
        tab->setTitleColor(selected ? Style::tabChosen() : QColor(Qt::black));
        tab->clickWithEvent(ui::ControlEvent::TouchUpInside, [this, value] {
            subject_ = value;
            sendRequest();
        });
        header->addSubview(tab);
        return tab;
    };
    subject2_ = makeTab(0, QStringLiteral("科目二"), second, QStringLiteral("2"));
    subject3_ = makeTab(width / 2, QStringLiteral("科目三"), !second, QStringLiteral("3"));
    header->addSubview(line(ui::Rect{0, 79.5, width, 0.5}));
    header->addSubview(line(ui::Rect{width / 2, 40, 0.5, 40}));
    return header;
}

ui::TableViewCell* KTOrderTeacherViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath& indexPath)
{
    auto* cell = qobject_cast<KTTeacherCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        return new ui::TableViewCell();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const int row = indexPath.row;
    if (row >= 0 && row < arr_DataSouce_.size()) {
        const std::shared_ptr<KTE_TeacherModel> coach = arr_DataSouce_[row];
        cell->setStr_coachsex(Read::textOrEmpty(coach->str_coachsex()));
        cell->setStr_coachname(Read::textOrEmpty(coach->str_coachname()));
        cell->setStr_mobile(Read::textOrEmpty(coach->str_mobile()));
        cell->setIndex_teachage(coach->index_teachage());
        cell->setIndex_coachstar(coach->index_coachstar());
        CoachHeader::loadPicture(cell->headImg(), coach->str_coachImg());
        cell->setOrderClicked([this, coach](KTTeacherCell*) {
            pendingCoach_ = coach;
            performSegue(QStringLiteral("SEGUE_PUSH_TeacherOrder"), this);
        });
    }
    return cell;
}

void KTOrderTeacherViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= arr_DataSouce_.size())
        return;
    pendingCoach_ = arr_DataSouce_[indexPath.row];
    performSegue(QStringLiteral("SEGUE_PUSH_TeacherDetail"), this);
}

void KTOrderTeacherViewController::prepareForSegue(ui::StoryboardSegue& segue, QObject*)
{
    if (segue.identifier == QStringLiteral("SEGUE_PUSH_TeacherOrder")) {
        if (auto* timetable = qobject_cast<KTTeacherOrderViewController*>(segue.destination)) {
            timetable->setAModel(pendingCoach_);
            timetable->setAModel_LearnType(aModel_);
            timetable->setStr_SchoolCode(schoolCode_);
        }
    } else if (segue.identifier == QStringLiteral("SEGUE_PUSH_TeacherDetail")) {
        if (auto* page = qobject_cast<KTTeacherDetailViewController*>(segue.destination)) {
            page->setAModel(pendingCoach_);
            page->setStr_SchoolCode(schoolCode_);
        }
    }
    pendingCoach_.reset();
}

void KTOrderTeacherViewController::buttonClicked(ui::View* sender)
{
    ui::NavigationController* navigation = navigationController();
    if (!sender || !navigation)
        return;
    if (sender->tag() == kSwitchTag) {
        // Named, not included: the school list belongs to the school screens.
        pushScreen(QStringLiteral("SchoolSelViewController"));
    } else {
        popOnBackButton(sender);
    }
}

void KTOrderTeacherViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == ServiceRequest::kAlertTag && buttonIndex == 0)
        backAction();
}
