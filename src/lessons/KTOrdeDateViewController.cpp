#include "lessons/KTOrdeDateViewController.h"

#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/KTCalanderClassCell.h"
#include "lessons/CoachHeader.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/OrderRequest.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/system/Clock.h"
#include "platform/text/DateText.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "StyleNames.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(KTOrdeDateViewController);

namespace {
const QString kCellIdentifier = QStringLiteral("CellIndentifier");
}  // namespace

KTOrdeDateViewController::KTOrdeDateViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
    registerAction(QStringLiteral("buttonCalander"), [this](ui::View* sender) { buttonCalander(sender); });
}

ui::TableView* KTOrdeDateViewController::tabV_List() const
{
    return outlet<ui::TableView>(QStringLiteral("tabV_List"));
}

ui::Button* KTOrdeDateViewController::dayButton(int i)
{
    if (i < 0 || i >= kDayCount || !isViewLoaded())
        return nullptr;
    return view()->viewWithTag<ui::Button>(kFirstDayTag + i);
}

void KTOrdeDateViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    arr_DataSource_.clear();
    dic_DataSource_.clear();
    dateArr_.clear();
    if (isShortScreen())
        flashViewScroll();
    flashDataObject();
    flashModels();
    if (ui::TableView* table = tabV_List()) {
        table->registerCellFactory(kCellIdentifier, [] {
            return ui::ViewLoader::load<KTCalanderClassCell>(QStringLiteral("KTCalanderClassCell"));
        });
        wireTable(table, this);
    }
}

void KTOrdeDateViewController::flashViewScroll()
{
    stretchToFoot(tabV_List());
}

int KTOrdeDateViewController::getCurrentWeek()
{
    return getCurrentWeek(ui::Clock::today());
}

int KTOrdeDateViewController::getCurrentWeek(const QDate& day)
{
    // dayOfWeek() runs from Monday 1 to Sunday 7.
    return day.dayOfWeek() % 7;
}

QStringList KTOrdeDateViewController::datesAround(const QDate& today)
{
    QStringList dates;
    const int w = getCurrentWeek(today);
    for (int j = -w; j < kDayCount - w; ++j)
        dates << ui::DateText::format(today.addDays(j));
    return dates;
}

void KTOrdeDateViewController::cacluteDateArr()
{
    dateArr_ << datesAround(ui::Clock::today());
}

QString KTOrdeDateViewController::getDay(const QString& date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return QStringLiteral("");
    return parts.mid(2).join(QLatin1Char('-'));
}

QJsonObject KTOrdeDateViewController::coachRecord() const
{
    return dic_BackTemp_ ? ServiceRequest::firstRecord(*dic_BackTemp_) : QJsonObject();
}

void KTOrdeDateViewController::flashDataObject()
{
    const QJsonObject coach = coachRecord();
    auto* picture = outlet<ui::ImageView>(QStringLiteral("headImgf"));
    if (coach.isEmpty())
        CoachHeader::loadPicture(picture, QString());  // no coach: the placeholder, no texts
    else
        CoachHeader::fill(coach, picture, outlet<ui::Label>(QStringLiteral("lab_NameSex")),
                            outlet(QStringLiteral("view_Star")), outlet<ui::Label>(QStringLiteral("lab_Teachage")),
                            outlet<ui::Label>(QStringLiteral("lab_Mobile")));
    cacluteDateArr();
    for (int i = 0; i < kDayCount; ++i) {
        if (ui::Button* day = dayButton(i)) {
            day->setEnabled(false);
            day->setTitle(i < dateArr_.size() ? getDay(dateArr_[i]) : QString());
        }
    }
}

void KTOrdeDateViewController::markWorkDays()
{
    const QColor working = Style::workDay();
    for (const QJsonValue& entry : coachRecord().value(QStringLiteral("workdates")).toArray()) {
        const QString date = Read::textAsItComes(entry.toObject(), QStringLiteral("date"));
        if (date.isNull())
            continue;
        if (ui::Button* day = dayButton(int(dateArr_.indexOf(date)))) {
            day->setEnabled(true);
            day->setBackgroundColor(working);
        }
    }
}

void KTOrdeDateViewController::flashModels()
{
    markWorkDays();
    // The classes of every date together keep the ceiling of a list of records.
    qsizetype room = Value::kMaxListRecords;
    for (const QJsonValue& value : coachRecord().value(QStringLiteral("workdates")).toArray()) {
        if (room == 0)
            break;
        const QJsonObject entry = value.toObject();
        const QString date = Read::textAsItComes(entry, QStringLiteral("date"));
        if (date.isNull())
            continue;
        const QJsonValue subject = entry.value(QStringLiteral("subject"));
        const auto classes = Value::filledList<KTE_TeacherClassModel>(
            entry.value(QStringLiteral("duties")).toArray(), room,
            [&subject](const QJsonObject& duty) { return KTE_TeacherClassModel::withCalendarEntry(duty, subject); });
        room -= classes.size();
        dic_DataSource_[date] += classes;
    }
}

void KTOrdeDateViewController::buttonCalander(ui::View* sender)
{
    if (!sender)
        return;
    const int i = sender->tag() - kFirstDayTag;
    if (i < 0 || i >= dateArr_.size())
        return;
    markWorkDays();
    sender->setBackgroundColor(QColor(Qt::red));
    arr_DataSource_ = dic_DataSource_.value(dateArr_[i]);
    if (ui::TableView* table = tabV_List())
        table->reloadData();
}

void KTOrdeDateViewController::buttonClicked(ui::View* sender)
{
    ui::NavigationController* navigation = navigationController();
    if (!sender || !navigation)
        return;
    if (sender->tag() == kTimetableTag) {
        backAction();
    } else if (sender->tag() == kCloseTag) {
        // The screen below the timetable: the coach list or the recent bookings.
        const QList<ui::ViewController*> stack = navigation->viewControllers();
        if (stack.size() >= 3)
            navigation->popToViewController(stack.at(stack.size() - 3), true);
        else
            navigation->popToRootViewController(true);
    }
}

void KTOrdeDateViewController::sendOrderRequest(const KTE_TeacherClassModel& duty)
{
    OrderRequest::send(duty, str_SchoolCode_, this, this);
}

QString KTOrdeDateViewController::stringNameForKey(qint64 key)
{
    return KTTeacherOrderViewController::stringNameForKey(key);
}

ui::TableViewCell* KTOrdeDateViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& indexPath)
{
    auto* cell = qobject_cast<KTCalanderClassCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        return new ui::TableViewCell();
    if (indexPath.row >= 0 && indexPath.row < arr_DataSource_.size()) {
        const std::shared_ptr<KTE_TeacherClassModel> duty = arr_DataSource_[indexPath.row];
        cell->setStr_ClassName(stringNameForKey(Read::integer(duty->str_ClassName())));
        cell->setStr_Money(Read::textOrEmpty(duty->str_price()));
        cell->setStr_Time(QStringLiteral("%1--%2").arg(Read::textOrEmpty(duty->str_starttime()),
                                                      Read::textOrEmpty(duty->str_endtime())));
        cell->setOrederClicked([this, duty](KTCalanderClassCell*) { sendOrderRequest(*duty); });
    }
    return cell;
}

void KTOrdeDateViewController::didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
