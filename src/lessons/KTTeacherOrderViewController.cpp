#include "lessons/KTTeacherOrderViewController.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/CoachHeader.h"
#include "lessons/KTE_LearnModel.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_SubjectModel.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTOrdeDateViewController.h"
#include "lessons/OrderRequest.h"
#include "lessons/KTView.h"
#include "platform/lists/ScrollView.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "StyleNames.h"

#include <algorithm>
#include <cmath>

UI_REGISTER_VIEW_CONTROLLER(KTTeacherOrderViewController);

namespace {

ui::Label* addLabel(ui::View* parent, const ui::Rect& frame, const QString& text, const QFont& font, const QColor& color,
                    ui::TextAlignment alignment)
{
    auto* label = new ui::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

// A value sent by its text form; unset (null, absent, a list) gives the empty text.
QString sentText(const QJsonValue& value)
{
    const QString text = Read::textAsItComes(value);
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

KTTeacherOrderViewController::KTTeacherOrderViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::ScrollView* KTTeacherOrderViewController::srcl_Content() const
{
    return outlet<ui::ScrollView>(QStringLiteral("srcl_Content"));
}

void KTTeacherOrderViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    arr_Class_.clear();
    if (isShortScreen())
        flashViewScroll();
    sendRequest();
}

void KTTeacherOrderViewController::flashViewScroll()
{
    stretchToFoot(srcl_Content());
}

QJsonObject KTTeacherOrderViewController::requestParameters() const
{
    QString subject = QStringLiteral("");
    if (aModel_ && !aModel_->subject().isNull())
        subject = aModel_->subject();
    else if (aModel_Resent_ && !Read::textAsItComes(aModel_Resent_->str_subjcet()).isNull())
        subject = Read::textAsItComes(aModel_Resent_->str_subjcet());
    QString coachid = QStringLiteral("");
    if (aModel_)
        coachid = sentText(aModel_->str_coachid());
    else if (aModel_Resent_)
        coachid = sentText(aModel_Resent_->str_coachid());
    const QString uid = KTSingletonClass::shareSingletonClass()->currentUid();
    const QString school = str_SchoolCode_.isNull() ? QStringLiteral("") : str_SchoolCode_;
    return QJsonObject{
        {QStringLiteral("uid"), uid.isNull() ? QStringLiteral("") : uid},
        {QStringLiteral("date"), QStringLiteral("")},
        {QStringLiteral("subject"), subject},
        {QStringLiteral("schoolcode"), school},
        {QStringLiteral("coachid"), coachid},
        {QStringLiteral("coachschoolcode"), school},
        {QStringLiteral("ordertype"), aModel_LearnType_ ? sentText(aModel_LearnType_->str_typeid()) : QStringLiteral("")},
    };
}

void KTTeacherOrderViewController::sendRequest()
{
    ServiceRequest::Options options;
    // Every answer is kept for the calendar, a refused one too; the refusal alert still shows.
    options.onRefusal = [this](const QJsonObject& answer) { dic_Request_ = answer; };
    ServiceRequest::send(QStringLiteral("KRQM3035"), requestParameters(), ServiceRequest::kAlertTag, this, this,
                         [this](const QJsonObject& answer) {
                             dic_Request_ = answer;
                             const QJsonObject coach = ServiceRequest::firstRecord(answer);
                             CoachHeader::fill(coach, outlet<ui::ImageView>(QStringLiteral("headImg")),
                                                 outlet<ui::Label>(QStringLiteral("lab_NameSex")),
                                                 outlet(QStringLiteral("view_Star")),
                                                 outlet<ui::Label>(QStringLiteral("lab_Teachage")),
                                                 outlet<ui::Label>(QStringLiteral("lab_Mobile")));
                             arr_Class_ += KTE_SubjectModel::listWithAnswer(
                                 coach.value(QStringLiteral("workdates")).toArray(), kMaxClasses);
                             createTableMark();
                         },
                         options);
}

void KTTeacherOrderViewController::createTableMark()
{
    ui::ScrollView* scroll = srcl_Content();
    if (!scroll)
        return;
    const float width = ui::Screen::main().bounds().width;
    // The first grid row of each date shown; the last entry is the number of rows.
    firstRow_.clear();
    qsizetype total = 0;
    for (const auto& date : arr_Class_) {
        if (total >= kMaxClasses)
            break;
        firstRow_.push_back(total);
        total += std::min<qsizetype>(date->arr_duties().size(), kMaxClasses - total);
    }
    firstRow_.push_back(total);
    builtBlocks_.clear();
    builtCells_.clear();

    auto* grid = new ui::View(ui::Rect{0, 5, width, float(kRowHeight * total + 1)});
    grid->setBackgroundColor(Style::divider());
    scroll->addSubview(grid);
    grid_ = grid;
    const float y = float(kRowHeight * total);
    const float visible = ui::Screen::main().bounds().height - scroll->frame().y;
    scroll->setContentSize({width, y < visible ? visible + 1 : y + 20});
    disconnect(gridFiller_);
    gridFiller_ = connect(scroll, &ui::ScrollView::didScroll, this, &KTTeacherOrderViewController::fillGrid);
    fillGrid();
}

void KTTeacherOrderViewController::fillGrid()
{
    ui::ScrollView* scroll = srcl_Content();
    if (!scroll || !grid_ || firstRow_.empty())
        return;
    // Rows within a screen's height above and below the visible ones are built; rows further
    // than three screens away go.
    const double screen = std::max(1.0f, scroll->bounds().height);
    const double top = scroll->contentOffset().y - grid_->frame().y;
    const qsizetype rows = firstRow_.back();
    auto rowAt = [rows](double y) { return std::clamp<qsizetype>(qsizetype(std::floor(y / kRowHeight)), 0, rows); };
    const qsizetype keepFirst = rowAt(top - 3 * screen), keepEnd = rowAt(top + 4 * screen) + 1;
    const qsizetype first = rowAt(top - screen), end = rowAt(top + 2 * screen) + 1;

    const qsizetype dates = qsizetype(firstRow_.size()) - 1;
    auto dateStart = [this](qsizetype k) { return firstRow_[size_t(k)]; };
    auto dateEnd = [this](qsizetype k) { return firstRow_[size_t(k) + 1]; };
    auto drop = [](QHash<qsizetype, QPointer<ui::View>>& built, auto&& keep) {
        for (auto it = built.begin(); it != built.end();) {
            if (keep(it.key())) {
                ++it;
                continue;
            }
            if (ui::View* view = it.value()) {
                view->removeFromSuperview();
                view->deleteLater();
            }
            it = built.erase(it);
        }
    };
    drop(builtCells_, [&](qsizetype row) { return row >= keepFirst && row < keepEnd; });
    drop(builtBlocks_, [&](qsizetype k) { return dateEnd(k) >= keepFirst && dateStart(k) <= keepEnd; });

    // The date that holds the first row to build (or the one before it), then on.
    qsizetype k = std::lower_bound(firstRow_.begin(), firstRow_.end() - 1, first) - firstRow_.begin();
    if (k > 0)
        --k;
    for (; k < dates && dateStart(k) <= end; ++k) {
        const std::shared_ptr<KTE_SubjectModel>& date = arr_Class_[k];
        const float y = float(kRowHeight * dateStart(k));
        if (!builtBlocks_.contains(k))
            builtBlocks_.insert(k, dateBlock(date, k, y, dateEnd(k) - dateStart(k)));
        const QList<std::shared_ptr<KTE_TeacherClassModel>> duties = date->arr_duties();
        for (qsizetype row = std::max(first, dateStart(k)); row < std::min(end, dateEnd(k)); ++row) {
            if (!builtCells_.contains(row)) {
                const qsizetype l = row - dateStart(k);
                builtCells_.insert(row, classCell(date, k, duties[l], l, y));
            }
        }
    }
}

ui::View* KTTeacherOrderViewController::dateBlock(const std::shared_ptr<KTE_SubjectModel>& date, qint64 k, float y,
                                                  qsizetype classes)
{
    auto* block = new KTView(ui::Rect{0, y + 1, kDateWidth, kRowHeight * float(classes) - 1});
    block->setBackgroundColor(Qt::white);
    block->setMod_Subject(date);
    block->setIndex_Subject(k);
    const float h = block->frame().height;
    addLabel(block, {0, h / 2 - 14, kDateWidth, 15}, stringNameForKey(Read::integer(date->str_subject())),
             ui::boldSystemFont(13), Style::darkGrey(), ui::TextAlignment::Center);
    addLabel(block, {0, h / 2 + 1, kDateWidth, 15}, Read::textOrEmpty(date->str_date()), ui::systemFont(13),
             Style::accent(), ui::TextAlignment::Center);
    grid_->addSubview(block);
    return block;
}

ui::View* KTTeacherOrderViewController::classCell(const std::shared_ptr<KTE_SubjectModel>& date, qint64 k,
                                                  const std::shared_ptr<KTE_TeacherClassModel>& duty, qint64 l, float y)
{
    const QColor accent = Style::accent();
    auto* cell = new KTView(ui::Rect{kDateWidth + 1, y + kRowHeight * l + 1, 224, 40});
    cell->setBackgroundColor(Qt::white);
    cell->setIndex_Subject(k);
    cell->setIndex_Class(l);
    cell->setMod_Subject(date);
    cell->setMod_Class(duty);
    addLabel(cell, {5, 5, 60, 15}, QStringLiteral("培训时间："), ui::systemFont(12), Style::darkGrey(), ui::TextAlignment::Center);
    addLabel(cell, {67, 5, 80, 15},
             QStringLiteral("%1--%2").arg(Read::textOrEmpty(duty->str_starttime()), Read::textOrEmpty(duty->str_endtime())),
             ui::systemFont(12), accent, ui::TextAlignment::Left);
    addLabel(cell, {5, 20, 60, 15}, QStringLiteral("培训价格："), ui::systemFont(12), Style::darkGrey(), ui::TextAlignment::Center);
    addLabel(cell, {67, 20, 80, 15}, priceText(Read::textOrEmpty(duty->str_price())), ui::systemFont(12), accent,
             ui::TextAlignment::Left);
    auto* order = new ui::Button(ui::Rect{164, 10.5, 50, 19});
    order->setBackgroundImage(ui::Image::named(QStringLiteral("Z_CommonImage_BtnSmall")));
    order->setTitle(QStringLiteral("预约"));
    order->setTitleColor(Qt::white);
    order->setTitleFontSize(13);
    order->setTag(kOrderTag);
    order->addTarget(this, [this](ui::Control* sender) { buttonClicked(sender); }, ui::ControlEvent::TouchUpInside);
    cell->addSubview(order);
    grid_->addSubview(cell);
    return cell;
}

void KTTeacherOrderViewController::buttonClicked(ui::View* sender)
{
    if (!sender)
        return;
    if (popOnBackButton(sender))
        return;
    if (sender->tag() == kOrderTag) {
        auto* cell = qobject_cast<KTView*>(sender->superview());
        if (cell && cell->mod_Class())
            sendOrderRequest(*cell->mod_Class());
    }
}

void KTTeacherOrderViewController::prepareForSegue(ui::StoryboardSegue& segue, QObject*)
{
    if (segue.identifier != QStringLiteral("SEGUE_PUSH_OrderDate"))
        return;
    if (auto* calendar = qobject_cast<KTOrdeDateViewController*>(segue.destination)) {
        calendar->setDic_BackTemp(dic_Request_);
        calendar->setStr_SchoolCode(str_SchoolCode_);
        calendar->setAModel(aModel_);
    }
}

void KTTeacherOrderViewController::sendOrderRequest(const KTE_TeacherClassModel& duty)
{
    OrderRequest::send(duty, str_SchoolCode_, this, this);
}

QString KTTeacherOrderViewController::stringNameForKey(qint64 key)
{
    switch (key) {
    case 1: return QStringLiteral("科目一");
    case 2: return QStringLiteral("科目二");
    case 3: return QStringLiteral("科目三");
    case 4: return QStringLiteral("科目四");
    default: return QStringLiteral("其他");
    }
}

QString KTTeacherOrderViewController::priceText(const QString& price)
{
    bool ok = false;
    double value = price.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    return QString::asprintf("%.2f", value) + QStringLiteral("元");
}
