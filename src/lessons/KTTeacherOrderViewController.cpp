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
                             arr_Class_ += Value::filledList<KTE_SubjectModel>(coach.value(QStringLiteral("workdates")).toArray());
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
    qsizetype total = 0;
    for (const auto& date : arr_Class_)
        total += date->arr_duties().size();

    auto* grid = new ui::View(ui::Rect{0, 5, width, float(kRowHeight * total + 1)});
    grid->setBackgroundColor(Style::divider());
    const QColor accent = Style::accent();

    float y = 0;
    for (qsizetype k = 0; k < arr_Class_.size(); ++k) {
        const std::shared_ptr<KTE_SubjectModel>& date = arr_Class_[k];
        const QList<std::shared_ptr<KTE_TeacherClassModel>> duties = date->arr_duties();
        const float n = float(duties.size());

        auto* block = new KTView(ui::Rect{0, y + 1, kDateWidth, kRowHeight * n - 1});
        block->setBackgroundColor(Qt::white);
        block->setMod_Subject(date);
        block->setIndex_Subject(k);
        const float h = block->frame().height;
        addLabel(block, {0, h / 2 - 14, kDateWidth, 15}, stringNameForKey(Read::integer(date->str_subject())),
                 ui::boldSystemFont(13), Style::darkGrey(), ui::TextAlignment::Center);
        addLabel(block, {0, h / 2 + 1, kDateWidth, 15}, Read::textOrEmpty(date->str_date()), ui::systemFont(13), accent,
                 ui::TextAlignment::Center);
        grid->addSubview(block);

        for (qsizetype l = 0; l < duties.size(); ++l)
            grid->addSubview(classCell(date, k, duties[l], l, y));
        y += kRowHeight * n;
    }

    scroll->addSubview(grid);
    grid_ = grid;
    const float visible = ui::Screen::main().bounds().height - scroll->frame().y;
    scroll->setContentSize({width, y < visible ? visible + 1 : y + 20});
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
