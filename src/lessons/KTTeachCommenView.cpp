#include "lessons/KTTeachCommenView.h"

#include "core/Read.h"
#include "lessons/KTE_TeacherCommentModel.h"
#include "shared/TextGrowth.h"

#include <algorithm>
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW(KTTeachCommenView);

KTTeachCommenView::KTTeachCommenView(QWidget* parent) : ui::View(parent) {}

KTTeachCommenView* KTTeachCommenView::insatllCommenView(const KTE_TeacherCommentModel& comment)
{
    auto* view = ui::ViewLoader::load<KTTeachCommenView>(QStringLiteral("KTTeachCommenView"));
    if (view)
        view->fill(comment);
    return view;
}

void KTTeachCommenView::fill(const KTE_TeacherCommentModel& comment)
{
    setStr_Name(Read::textOrEmpty(comment.str_sendername()));
    setStr_Time(Read::textOrEmpty(comment.str_datetime()));
    setStr_Mark(markFor(comment.index_attitude() + comment.index_health() + comment.index_skill()));
    setStr_Commen(Read::textOrEmpty(comment.str_comment()));
}

namespace {
float growthOf(const QString& text)
{
    return std::max(0.0f, TextGrowth::of(text, QStringLiteral("2015年"), KTTeachCommenView::kTextWidth,
                                         KTTeachCommenView::kFontSize));
}
}  // namespace

float KTTeachCommenView::heightFor(const KTE_TeacherCommentModel& comment)
{
    return growthOf(Read::textOrEmpty(comment.str_comment())) + kBaseHeight;
}

QString KTTeachCommenView::markFor(qint64 sum)
{
    if (sum <= 5)
        return QStringLiteral("差评");
    if (sum <= 11)
        return QStringLiteral("中评");
    return QStringLiteral("好评");
}

ui::ImageView* KTTeachCommenView::imgV_Header() const { return outlet<ui::ImageView>(QStringLiteral("imgV_Header")); }
ui::Label* KTTeachCommenView::lab_Name() const { return outlet<ui::Label>(QStringLiteral("lab_Name")); }
ui::Label* KTTeachCommenView::lab_Time() const { return outlet<ui::Label>(QStringLiteral("lab_Time")); }
ui::Label* KTTeachCommenView::lab_CommenSelected() const
{
    return outlet<ui::Label>(QStringLiteral("lab_CommenSelected"));
}
ui::Label* KTTeachCommenView::lab_Commen() const { return outlet<ui::Label>(QStringLiteral("lab_Commen")); }
ui::ImageView* KTTeachCommenView::imgV_Back() const { return outlet<ui::ImageView>(QStringLiteral("imgV_Back")); }

void KTTeachCommenView::setStr_Name(const QString& value)
{
    if (value == str_Name_ && !str_Name_.isNull())
        return;
    if (ui::Label* label = lab_Name())
        label->setText(value);
    str_Name_ = value;
}

void KTTeachCommenView::setStr_Time(const QString& value)
{
    if (value == str_Time_ && !str_Time_.isNull())
        return;
    if (ui::Label* label = lab_Time())
        label->setText(value);
    str_Time_ = value;
}

void KTTeachCommenView::setStr_Mark(const QString& value)
{
    if (ui::Label* label = lab_CommenSelected())
        label->setText(value);
    str_Mark_ = value;
}

void KTTeachCommenView::setStr_Commen(const QString& value)
{
    const float g = growthOf(value);
    if (ui::Label* label = lab_Commen()) {
        label->setText(value);
        ui::Rect f = label->frame();
        f.height = g + 19;
        label->setFrame(f);
    }
    if (ui::ImageView* back = imgV_Back()) {
        ui::Rect f = back->frame();
        f.height = g + 60;
        back->setFrame(f);
        back->setImage(ui::Image::named(QStringLiteral("Z_CommonImage_LineClone")).stretchable(5, 5));
    }
    ui::Rect f = frame();
    f.height = g + kBaseHeight;
    setFrame(f);
    str_Commen_ = value;
}
