#include "lessons/TeachHistoryViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "core/Value.h"
#include "lessons/HisInfoViewController.h"
#include "shared/CaptionLines.h"
#include "platform/system/WeakRef.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/text/DateText.h"
#include "platform/views/Button.h"
#include "platform/views/DatePicker.h"
#include "platform/views/Label.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(TeachHistoryViewController);

namespace {

constexpr double kPickerSeconds = 0.2;

}  // namespace

TeachHistoryViewController::TeachHistoryViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("startBtnClick"), [this](ui::View* sender) { startBtnClick(sender); });
    registerAction(QStringLiteral("endBtnClick"), [this](ui::View* sender) { endBtnClick(sender); });
    registerAction(QStringLiteral("okBtnClick"), [this](ui::View* sender) { okBtnClick(sender); });
    registerAction(QStringLiteral("cancleBtnClick"), [this](ui::View* sender) { cancleBtnClick(sender); });
    registerAction(QStringLiteral("searchBtnClick"), [this](ui::View* sender) { searchBtnClick(sender); });
}

void TeachHistoryViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    pickBgView = outlet<ui::View>(QStringLiteral("pickBgView"));
    datepick = outlet<ui::DatePicker>(QStringLiteral("datepick"));
    startBtn = outlet<ui::Button>(QStringLiteral("startBtn"));
    endBtn = outlet<ui::Button>(QStringLiteral("endBtn"));
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    tableHeader = outlet<ui::View>(QStringLiteral("tableHeader"));
    totalTimeLab = outlet<ui::Label>(QStringLiteral("totalTimeLab"));
    totalDisLab = outlet<ui::Label>(QStringLiteral("totalDisLab"));
    totalNumLab = outlet<ui::Label>(QStringLiteral("totalNumLab"));
    totalMoneyLab = outlet<ui::Label>(QStringLiteral("totalMoneyLab"));
    // Large totals (a hundred hours or more) shrink to fit instead of being cut.
    for (ui::Label* total : {totalTimeLab, totalDisLab, totalNumLab, totalMoneyLab})
        if (total)
            total->setAdjustsFontSizeToFitWidth(true);

    dataArr_.clear();
    const ui::Rect screen = ui::Screen::main().bounds();
    if (pickBgView) {
        pickBgView->setHidden(true);
        pickBgView->setCenter({screen.width / 2, screen.height});
    }
    if (tableview) {
        if (isShortScreen())
            stretchToFoot(tableview);
        tableview->setTableHeaderView(tableHeader);
        wireTable(tableview, this);
    }
    const QString today = getDate(datepick ? datepick->date() : QDate());
    if (startBtn)
        startBtn->setTitle(today, ui::ControlState::Normal);
    if (endBtn)
        endBtn->setTitle(today, ui::ControlState::Normal);
}

QString TeachHistoryViewController::getDate(const QDate& date)
{
    return ui::DateText::format(date);
}

QString TeachHistoryViewController::titleOf(ui::Button* button) const
{
    return button ? button->titleForState(ui::ControlState::Normal) : QString();
}

void TeachHistoryViewController::startBtnClick(ui::View*)
{
    showPick();
    pickSetType_ = 0;
}

void TeachHistoryViewController::endBtnClick(ui::View*)
{
    showPick();
    pickSetType_ = 1;
}

void TeachHistoryViewController::showPick()
{
    if (!pickBgView)
        return;
    const ui::Rect screen = ui::Screen::main().bounds();
    pickBgView->setHidden(false);
    ui::View* panel = pickBgView;
    ui::View::animate(kPickerSeconds,
                      ui::guard(panel, [panel, screen] { panel->setCenter({screen.width / 2, screen.height / 2}); }));
}

void TeachHistoryViewController::hiddenPick()
{
    if (!pickBgView)
        return;
    const ui::Rect screen = ui::Screen::main().bounds();
    pickBgView->setHidden(true);
    ui::View* panel = pickBgView;
    ui::View::animate(kPickerSeconds,
                      ui::guard(panel, [panel, screen] { panel->setCenter({screen.width / 2, screen.height}); }));
}

void TeachHistoryViewController::okBtnClick(ui::View*)
{
    hiddenPick();
    ui::Button* target = pickSetType_ == 1 ? endBtn.data() : startBtn.data();
    if (target && datepick)
        target->setTitle(getDate(datepick->date()), ui::ControlState::Normal);
}

void TeachHistoryViewController::cancleBtnClick(ui::View*)
{
    hiddenPick();
}

void TeachHistoryViewController::searchBtnClick(ui::View*)
{
    sendRequest();
}

void TeachHistoryViewController::sendRequest()
{
    // Sent as they stand: a start after the end goes unchanged.
    const QString start = titleOf(startBtn);
    const QString end = titleOf(endBtn);
    QJsonObject params = KTSingletonClass::signedInParams();
    params.insert(QStringLiteral("starttime"), start);
    params.insert(QStringLiteral("endtime"), end);
    ServiceRequest::send(QStringLiteral("KRQM4015"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this, start, end](const QJsonObject& answer) { showAnswer(answer, start, end); });
}

void TeachHistoryViewController::showAnswer(const QJsonObject& answer, const QString& start, const QString& end)
{
    // An answer without a learner (no record, or no "details" list) is an empty period: the
    // rows and totals of an earlier period go.
    const QJsonObject r = ServiceRequest::firstRecord(answer);
    const QJsonArray details = r.value(QStringLiteral("details")).toArray();
    dataArr_ = Value::dictionaryList(details);
    searchedStart_ = start;
    searchedEnd_ = end;
    const bool empty = details.isEmpty();
    if (tableview)
        tableview->reloadData();
    if (totalMoneyLab)
        totalMoneyLab->setText(empty ? QString() : Read::textOrEmpty(r, QStringLiteral("trainfees")));
    if (totalNumLab)
        totalNumLab->setText(empty ? QString() : Read::textOrEmpty(r, QStringLiteral("trainfrequencys")));
    if (totalDisLab)
        totalDisLab->setText(
            empty ? QString() : KTSingletonClass::cacluteMiles(Read::textOrEmpty(r, QStringLiteral("trainmiles"))));
    if (totalTimeLab)
        totalTimeLab->setText(
            empty ? QString() : KTSingletonClass::cacluteHours(Read::textOrEmpty(r, QStringLiteral("traintimesum"))));
}

int TeachHistoryViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(dataArr_.size());
}

ui::TableViewCell* TeachHistoryViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                     const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    if (indexPath.row >= 0 && indexPath.row < dataArr_.size())
        fillRow(cell, dataArr_.at(indexPath.row));
    return cell;
}

void TeachHistoryViewController::fillRow(ui::TableViewCell* cell, const QJsonObject& r)
{
    CaptionLines::add(cell, 8, QStringLiteral("预约学员："), Read::textOrEmpty(r, QStringLiteral("targetname")),
                        Style::orange());
    CaptionLines::add(cell, 34, QStringLiteral("培训学时："),
                        KTSingletonClass::cacluteHours(Read::textOrEmpty(r, QStringLiteral("traintime"))),
                        Style::orange());
    CaptionLines::add(cell, 60, QStringLiteral("培训里程："),
                        KTSingletonClass::cacluteMiles(Read::textOrEmpty(r, QStringLiteral("trainmile"))),
                        Style::darkGrey());
    CaptionLines::add(cell, 86, QStringLiteral("培训次数："), Read::textOrEmpty(r, QStringLiteral("trainfrequency")),
                        Style::darkGrey());
    CaptionLines::add(cell, 112, QStringLiteral("培训费用："), Read::textOrEmpty(r, QStringLiteral("trainfee")),
                        Style::darkGrey());
    RowParts::addSeparator(cell, 137);
}

void TeachHistoryViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataArr_.size())
        return;
    const QJsonObject& r = dataArr_.at(indexPath.row);
    pushScreen<HisInfoViewController>([&](auto& info) {
        // The period of the search that listed this learner, not the buttons' titles, which
        // may name another period picked since.
        info.setStartStr(searchedStart_);
        info.setStuName(Read::textOrEmpty(r, QStringLiteral("targetname")));
        info.setEndStr(searchedEnd_);
        info.setStudentuid(Read::textOrEmpty(r, QStringLiteral("targetid")));
    });
}
