#include "lessons/KTTeacherDetailViewController.h"

#include "core/KTB_UserModel.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "lessons/CoachHeader.h"
#include "lessons/KTE_TeacherCommentModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTTeachCommenView.h"
#include "shared/TextGrowth.h"
#include "lessons/KTZ_Common.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

#include <algorithm>

UI_REGISTER_VIEW_CONTROLLER(KTTeacherDetailViewController);

namespace {

const QString kCellIdentifier = QStringLiteral("CellIndentifier");

QString sentText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

void setHeight(ui::View* view, float height)
{
    if (!view)
        return;
    ui::Rect f = view->frame();
    f.height = height;
    view->setFrame(f);
}

}  // namespace

KTTeacherDetailViewController::KTTeacherDetailViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::TableView* KTTeacherDetailViewController::tab_List() const
{
    return outlet<ui::TableView>(QStringLiteral("tab_List"));
}

void KTTeacherDetailViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    if (isShortScreen())
        flashViewScroll();
    wireTable(tab_List(), this);
    arr_DataSouce_.clear();
    sendRequest();
}

void KTTeacherDetailViewController::flashViewScroll()
{
    stretchToFoot(tab_List());
}

QJsonObject KTTeacherDetailViewController::requestParameters() const
{
    const KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    const std::shared_ptr<KTUserInfo> user = session->obj_UserInfo();
    const KTB_UserModel* app = user ? user->firstUserApp() : nullptr;
    return QJsonObject{
        {QStringLiteral("uid"), sentText(session->currentUid())},
        {QStringLiteral("schoolcode"), sentText(app ? app->str_schoolcode() : QString())},
        {QStringLiteral("coachid"), aModel_ ? Read::textOrEmpty(aModel_->str_coachid()) : QStringLiteral("")},
        {QStringLiteral("coachschoolcode"), sentText(str_SchoolCode_)},
    };
}

void KTTeacherDetailViewController::sendRequest()
{
    ServiceRequest::send(QStringLiteral("KRQM3025"), requestParameters(), ServiceRequest::kAlertTag, this, this,
                         [this](const QJsonObject& answer) {
                             // No coach record: the page keeps what it shows.
                             const QJsonArray records = ServiceRequest::records(answer);
                             if (records.isEmpty() || !records.first().isObject())
                                 return;
                             fill(records.first().toObject());
                         });
}

void KTTeacherDetailViewController::fill(const QJsonObject& coach)
{
    CoachHeader::fill(coach, outlet<ui::ImageView>(QStringLiteral("headImg")),
                        outlet<ui::Label>(QStringLiteral("lab_NameSex")), outlet(QStringLiteral("view_Star")),
                        outlet<ui::Label>(QStringLiteral("lab_Teachage")), outlet<ui::Label>(QStringLiteral("lab_Mobile")));
    setStr_Content(Read::textOrEmpty(coach, QStringLiteral("description")));
    QList<std::shared_ptr<KTE_TeacherCommentModel>> comments;
    for (const QJsonValue& entry : coach.value(QStringLiteral("comments")).toArray()) {
        if (comments.size() == kMaxComments)
            break;
        if (entry.isObject())
            comments.append(KTE_TeacherCommentModel::withAnswer(entry.toObject()));
    }
    makeViewForModel(comments);
}

void KTTeacherDetailViewController::setStr_Content(const QString& text)
{
    if (!str_Content_.isNull() && text == str_Content_)
        return;
    auto* content = outlet<ui::Label>(QStringLiteral("lab_Contain"));
    if (content)
        content->setText(text);
    const float g =
        std::clamp(TextGrowth::of(text, QStringLiteral("2015年"), kContentWidth, kContentFontSize), 0.0f, kMaxGrowth);

    if (auto* back = outlet<ui::ImageView>(QStringLiteral("imgV_ContainBack"))) {
        back->setImage(ui::Image::named(QStringLiteral("Z_CommonImage_LineClone")).stretchable(5, 5));
        setHeight(back, g + 26);
    }
    setHeight(content, g + 26);
    ui::View* middle = outlet(QStringLiteral("view_Middle"));
    setHeight(middle, g + 95);
    if (ui::View* title = outlet(QStringLiteral("lab_Common")); title && middle) {
        ui::Rect f = title->frame();
        f.y = middle->frame().height - 23;
        title->setFrame(f);
    }
    if (ui::TableView* table = tab_List(); table && middle) {
        const float top = middle->frame().y + middle->frame().height;
        ui::Rect f = table->frame();
        f.y = top;
        f.height = ui::Screen::main().bounds().height - top;
        table->setFrame(f);
    }
    str_Content_ = text.isNull() ? QStringLiteral("") : text;
}

void KTTeacherDetailViewController::makeViewForModel(const QList<std::shared_ptr<KTE_TeacherCommentModel>>& comments)
{
    // A row is its comment and its height; its view is made when it comes on screen.
    for (const std::shared_ptr<KTE_TeacherCommentModel>& comment : comments) {
        if (arr_DataSouce_.size() >= kMaxComments)
            break;
        if (!comment)
            continue;
        auto row = std::make_shared<KTZ_Common>();
        row->setComment(comment);
        row->setFlt_Height(KTTeachCommenView::heightFor(*comment));
        arr_DataSouce_.append(row);
    }
    if (ui::TableView* table = tab_List())
        table->reloadData();
}

float KTTeacherDetailViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= arr_DataSouce_.size())
        return 0;
    return arr_DataSouce_[indexPath.row]->flt_Height();
}

ui::TableViewCell* KTTeacherDetailViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                       const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const std::shared_ptr<KTZ_Common> row =
        indexPath.row >= 0 && indexPath.row < arr_DataSouce_.size() ? arr_DataSouce_[indexPath.row] : nullptr;
    // A cell keeps one comment view and shows in it the comment of each row it is reused for;
    // the row it showed before lets go of the view.
    KTTeachCommenView* view = nullptr;
    for (ui::View* sub : cell->contentView()->subviews()) {
        if (auto* comment = qobject_cast<KTTeachCommenView*>(sub))
            view = comment;
    }
    if (view) {
        const std::shared_ptr<KTZ_Common> before = shownRows_.take(view).lock();
        if (before && before != row && before->view_Temp() == view)
            before->setView_Temp(nullptr);
    }
    if (!row || !row->comment()) {
        if (view)
            view->setHidden(true);
        return cell;
    }
    if (!view) {
        view = KTTeachCommenView::insatllCommenView(*row->comment());
        if (!view)
            return cell;
        cell->contentView()->addSubview(view);
    } else {
        view->fill(*row->comment());
        view->setHidden(false);
    }
    ui::Rect f = view->frame();
    f.x = 0;
    f.y = 0;
    view->setFrame(f);
    row->setView_Temp(view);
    shownRows_.insert(view, row);
    return cell;
}

void KTTeacherDetailViewController::buttonClicked(ui::View* sender)
{
    popOnBackButton(sender);
}
