#include "schools/KTMyComplaintViewController.h"

#include "core/KTSingletonClass.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/ServiceRequest.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/system/WeakRef.h"
#include "platform/views/ProgressHUD.h"
#include "schools/KTComplaintCell.h"
#include "schools/KTComplaintViewController.h"
#include "schools/KTConplaintModel.h"
#include "schools/KTSchoolComplaintCell.h"
#include "schools/KTSchoolConplaintModel.h"
#include "StyleNames.h"

#include <QJsonArray>

UI_REGISTER_VIEW_CONTROLLER(KTMyComplaintViewController);

namespace {

const QFont& textFont()
{
    static const QFont font = ui::systemFont(KTMyComplaintViewController::kTextFontSize);
    return font;
}

// The list becomes the fresh records; each takes over the height the list's record in its row
// measured (kept while the text is the same): asking again for the same list measures nothing
// again.
template <typename Record>
void takeRecords(QList<std::shared_ptr<Record>>& list, QList<std::shared_ptr<Record>> fresh)
{
    for (qsizetype i = 0; i < fresh.size() && i < list.size(); ++i)
        fresh[i]->keepHeightOf(*list[i]);
    list = std::move(fresh);
}

}  // namespace

KTMyComplaintViewController::KTMyComplaintViewController(QObject* parent) : KTSuperViewController(parent) {}

float KTMyComplaintViewController::textHeight(const QString& text)
{
    return KTSingletonClass::boundingRectWithSize(kTextWidth, textFont(), text);
}

void KTMyComplaintViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    backButton = outlet<ui::Button>(QStringLiteral("backButton"));
    kaoshiButton = outlet<ui::Button>(QStringLiteral("kaoshiButton"));
    schoolButton = outlet<ui::Button>(QStringLiteral("schoolButton"));
    tableView = outlet<ui::TableView>(QStringLiteral("tableView"));
    wireTable(tableView, this);

    currentType_ = kExamTab;
    testArray_.clear();
    schoolArray_.clear();
    showTab(kExamTab);
    getTestListRequest();

    if (backButton) {
        backButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] { backAction(); });
    }
    if (kaoshiButton) {
        kaoshiButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] {
            showTab(kExamTab);
            getTestListRequest();
        });
    }
    if (schoolButton) {
        schoolButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] {
            showTab(kSchoolTab);
            getSchoolListRequest();
        });
    }
}

void KTMyComplaintViewController::showTab(int type)
{
    currentType_ = type;
    const QColor shown = Style::complaintBlue();
    const QColor other = Style::complaintText();
    if (kaoshiButton)
        kaoshiButton->setTitleColor(type == kExamTab ? shown : other, ui::ControlState::Normal);
    if (schoolButton)
        schoolButton->setTitleColor(type == kSchoolTab ? shown : other, ui::ControlState::Normal);
    // The table shows the pressed tab's list at once, not the other tab's rows.
    if (tableView)
        tableView->reloadData();
}

void KTMyComplaintViewController::getTestListRequest()
{
    requestList(&QMRootViewScrollImagesRequest::getTestComplaintListWithUserId, [this](const QJsonArray& records) {
        takeRecords(testArray_, Value::filledList<KTConplaintModel>(records));
    });
}

void KTMyComplaintViewController::getSchoolListRequest()
{
    requestList(&QMRootViewScrollImagesRequest::getSchoolComplaintListWithUserId,
                [this](const QJsonArray& records) {
                    takeRecords(schoolArray_, Value::filledList<KTSchoolConplaintModel>(records));
                });
}

void KTMyComplaintViewController::requestList(ListRequest ask, const std::function<void(const QJsonArray&)>& fill)
{
    const QString uid = KTComplaintViewController::signedInComplainant();
    if (uid.isNull()) {
        ui::ProgressHUD::showErrorWithStatus(KTComplaintViewController::kSignInFirst);
        return;
    }
    ask(
        uid,
        ui::guard(this,
                  [this, fill](const QJsonObject& answer) {
                      if (!ServiceRequest::isAccepted(answer)) {
                          ui::ProgressHUD::showErrorWithStatus(ServiceRequest::message(answer));
                          return;
                      }
                      fill(ServiceRequest::records(answer));
                      if (tableView)
                          tableView->reloadData();
                  }),
        [](const QJsonObject&) {});
}

int KTMyComplaintViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(currentType_ == kExamTab ? testArray_.size() : schoolArray_.size());
}

float KTMyComplaintViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    const float extra = currentType_ == kExamTab ? KTComplaintCell::kExtraHeight : KTSchoolComplaintCell::kExtraHeight;
    return rowTextHeight(indexPath.row) + extra;
}

float KTMyComplaintViewController::rowTextHeight(int row) const
{
    if (row >= 0 && currentType_ == kExamTab && row < testArray_.size())
        return testArray_.at(row)->complaint_descHeight(textFont(), kTextWidth);
    if (row >= 0 && currentType_ == kSchoolTab && row < schoolArray_.size())
        return schoolArray_.at(row)->contentHeight(textFont(), kTextWidth);
    return textHeight(QString());
}

ui::TableViewCell* KTMyComplaintViewController::cellForRowAtIndexPath(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath)
{
    const int row = indexPath.row;
    ui::TableViewCell* cell = nullptr;
    ui::Label* textLabel = nullptr;
    float top = 0;
    if (currentType_ == kExamTab) {
        auto* exam = qobject_cast<KTComplaintCell*>(table->dequeueReusableCellWithIdentifier(KTComplaintCell::kName));
        if (!exam)
            exam = KTComplaintCell::load();
        if (!exam)
            return new ui::TableViewCell(ui::TableViewCellStyle::Default, KTComplaintCell::kName);
        if (row >= 0 && row < testArray_.size())
            exam->setModel(*testArray_.at(row));
        cell = exam;
        textLabel = exam->info();
        top = KTComplaintCell::kTextTop;
    } else {
        auto* school = qobject_cast<KTSchoolComplaintCell*>(
            table->dequeueReusableCellWithIdentifier(KTSchoolComplaintCell::kName));
        if (!school)
            school = KTSchoolComplaintCell::load();
        if (!school)
            return new ui::TableViewCell(ui::TableViewCellStyle::Default, KTSchoolComplaintCell::kName);
        if (row >= 0 && row < schoolArray_.size())
            school->setModel(*schoolArray_.at(row));
        cell = school;
        textLabel = school->myInfo();
        top = KTSchoolComplaintCell::kTextTop;
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::white);
    if (textLabel) {
        textLabel->setNumberOfLines(0);
        textLabel->setFrame(ui::Rect{kTextX, top, kTextWidth, rowTextHeight(row)});
    }
    return cell;
}
