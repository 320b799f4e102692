#include "lessons/TimeMangerViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/StudyHisViewController.h"
#include "platform/lists/TableViewCell.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Color.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(TimeMangerViewController);

namespace {

// The four columns of the training items, under the column titles: x 90 + 57.5 × i.
constexpr float kColumnsX = 90;
constexpr float kColumnStep = 57.5f;
constexpr float kColumnWidth = 56.5f;
constexpr float kBoxHeight = 40;
constexpr int kHoursColumn = 3;
// Room the duration keeps inside its box at either side: the last column ends at the window's
// edge, and a duration shrunk to the box's full width would touch it.
constexpr float kHoursInset = 2;

// A box of the given colour holding a centred label that fills it.
ui::Label* addBox(ui::View* parent, const ui::Rect& frame, const QColor& background, const QString& text,
                  const QColor& textColor, float fontSize)
{
    auto* box = new ui::View(frame);
    box->setBackgroundColor(background);
    auto* label = new ui::Label(ui::Rect{0, 0, frame.width, frame.height});
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(textColor);
    label->setFont(ui::systemFont(fontSize));
    label->setText(text);
    box->addSubview(label);
    parent->addSubview(box);
    return label;
}

ui::Rect column(int i, float y)
{
    return ui::Rect{kColumnsX + kColumnStep * float(i), y, kColumnWidth, kBoxHeight};
}

// "%@次" of a count; a null or absent count is none at all.
QString times(const QJsonObject& item, const QString& key)
{
    return Read::countOrZero(item, key) + QStringLiteral("次");
}

}  // namespace

TimeMangerViewController::TimeMangerViewController(QObject* parent) : KTSuperViewController(parent)
{
}

void TimeMangerViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    dataArr_ = QJsonArray();
    if (tableview) {
        if (isShortScreen())
            stretchToFoot(tableview);
        tableview->setBackgroundColor(ui::clearColor());
        wireTable(tableview, this);
    }
    sendRequest();
}

void TimeMangerViewController::sendRequest()
{
    QJsonObject params = KTSingletonClass::signedInParams();
    ServiceRequest::send(QStringLiteral("KRQM3070"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             dataArr_ = ServiceRequest::records(answer);
                             if (tableview)
                                 tableview->reloadData();
                         });
}

std::optional<QJsonObject> TimeMangerViewController::subjectRecord(int section) const
{
    if (section < 0 || section >= dataArr_.size() || !dataArr_.at(section).isObject())
        return std::nullopt;
    return dataArr_.at(section).toObject();
}

bool TimeMangerViewController::inTraining(int section) const
{
    if (section != 1 && section != 2)
        return false;
    const std::optional<QJsonObject> record = subjectRecord(section);
    if (!record)
        return false;
    const QJsonValue status = record->value(QStringLiteral("status"));
    return !status.isNull() && !status.isUndefined() && Read::integer(Read::textOrEmpty(status)) == 0;
}

QJsonArray TimeMangerViewController::studyTypes(int section) const
{
    if (section != 1 && section != 2)
        return {};
    const std::optional<QJsonObject> record = subjectRecord(section);
    return record ? record->value(QStringLiteral("studytypes")).toArray() : QJsonArray();
}

int TimeMangerViewController::numberOfRowsInSection(ui::TableView*, int section)
{
    return int(studyTypes(section).size());
}

float TimeMangerViewController::heightForHeaderInSection(ui::TableView*, int section)
{
    return inTraining(section) ? kTrainingHeaderHeight : kHeaderHeight;
}

ui::View* TimeMangerViewController::viewForHeaderInSection(ui::TableView*, int section)
{
    auto* header = new ui::View(ui::Rect{0, 0, 320, kHeaderHeight});
    header->setBackgroundColor(view()->backgroundColor());
    addBox(header, ui::Rect{0, 5, 90, kBoxHeight}, Style::orange(),
           KTSingletonClass::cacluteSubject(QString::number(section + 1)), Qt::white, 14);
    ui::Label* status = addBox(header, ui::Rect{90, 5, 230, kBoxHeight}, Qt::white, QString(),
                               Style::darkGrey(), 14);

    const std::optional<QJsonObject> record = subjectRecord(section);
    if (!record)
        return header;
    const QJsonValue value = record->value(QStringLiteral("status"));
    // A status the answer leaves out or null is shown as none, not as "in training".
    if (value.isNull() || value.isUndefined())
        return header;
    const QString statusText = KTSingletonClass::cacluteStatus(Read::textOrEmpty(value));
    if (!inTraining(section)) {
        status->setText(statusText);
        return header;
    }
    status->setAdjustsFontSizeToFitWidth(true);
    status->setText(QStringLiteral("%1(共计%2,%3)")
                        .arg(statusText,
                             KTSingletonClass::cacluteHours(Read::textOrEmpty(*record, QStringLiteral("studytime"))),
                             KTSingletonClass::cacluteMiles(Read::textOrEmpty(*record, QStringLiteral("distance")))));
    const QStringList titles{QStringLiteral("项目"), QStringLiteral("已练习"), QStringLiteral("已通过"),
                             QStringLiteral("学时")};
    for (int i = 0; i < titles.size(); ++i)
        addBox(header, column(i, 45), Style::orange(), titles[i], Qt::white, 12);
    return header;
}

ui::TableViewCell* TimeMangerViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                   const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    cell->setBackgroundColor(ui::clearColor());
    cell->contentView()->setBackgroundColor(ui::clearColor());
    const QJsonArray items = studyTypes(indexPath.section);
    if (indexPath.row >= 0 && indexPath.row < items.size()) {
        const QJsonObject item = items.at(indexPath.row).toObject();
        const QStringList texts{
            KTSingletonClass::cacluteCode(Read::textOrEmpty(item, QStringLiteral("name"))),
            times(item, QStringLiteral("studied")),
            times(item, QStringLiteral("passed")),
            KTSingletonClass::cacluteHours(Read::textOrEmpty(item, QStringLiteral("time"))),
        };
        for (int i = 0; i < texts.size(); ++i) {
            ui::Label* label = addBox(cell->contentView(), column(i, 0), Qt::white, texts[i], Style::darkGrey(), 12);
            // A duration is never broken inside "小时" or "分钟": it stays on one line and
            // shrinks to fit, as the header's totals do.
            label->setNumberOfLines(i == kHoursColumn ? 1 : 2);
            label->setAdjustsFontSizeToFitWidth(i == kHoursColumn);
            if (i == kHoursColumn)
                label->setFrame(ui::Rect{kHoursInset, 0, kColumnWidth - 2 * kHoursInset, kBoxHeight});
        }
    }
    RowParts::addSeparator(cell, kBoxHeight, kColumnsX);
    return cell;
}

void TimeMangerViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    pushScreen<StudyHisViewController>([&](auto& records) {
        records.setSubjectStr(indexPath.section == 1 ? QStringLiteral("2") : QStringLiteral("3"));
    });
}
