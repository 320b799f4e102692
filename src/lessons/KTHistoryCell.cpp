#include "lessons/KTHistoryCell.h"

#include "core/Read.h"
#include "lessons/KTE_HistoryModel.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW(KTHistoryCell);

namespace {

void setTop(ui::View* view, float y)
{
    if (!view)
        return;
    ui::Rect frame = view->frame();
    frame.y = y;
    view->setFrame(frame);
}

void setHeight(ui::View* view, float height)
{
    if (!view)
        return;
    ui::Rect frame = view->frame();
    frame.height = height;
    view->setFrame(frame);
}

void setShown(ui::View* view, bool shown)
{
    if (view)
        view->setHidden(!shown);
}

float bottomOf(const ui::View* view)
{
    return view ? view->frame().y + view->frame().height : 0;
}

}  // namespace

KTHistoryCell::KTHistoryCell(QWidget* parent) : ui::TableViewCell(parent)
{
    registerAction(QStringLiteral("buttonMode"), [this](ui::View*) { buttonMode(); });
}

KTHistoryCell* KTHistoryCell::load()
{
    auto* cell = ui::ViewLoader::load<KTHistoryCell>(QStringLiteral("KTHistoryCell"));
    if (cell) {
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
        cell->setBackgroundColor(Qt::transparent);
    }
    return cell;
}

ui::Label* KTHistoryCell::lab_OrderTime() const { return outlet<ui::Label>(QStringLiteral("lab_OrderTime")); }
ui::Label* KTHistoryCell::lab_SchoolName() const { return outlet<ui::Label>(QStringLiteral("lab_SchoolName")); }
ui::Label* KTHistoryCell::lab_TeacherName() const { return outlet<ui::Label>(QStringLiteral("lab_TeacherName")); }
ui::View* KTHistoryCell::view_Comment() const { return outlet(QStringLiteral("view_Comment")); }
ui::Label* KTHistoryCell::lab_CommentTitle() const { return outlet<ui::Label>(QStringLiteral("lab_CommentTitle")); }
ui::Label* KTHistoryCell::lab_Comment() const { return outlet<ui::Label>(QStringLiteral("lab_Comment")); }
ui::Label* KTHistoryCell::lab_Teacher() const { return outlet<ui::Label>(QStringLiteral("lab_Teacher")); }
ui::Label* KTHistoryCell::lab_Reply() const { return outlet<ui::Label>(QStringLiteral("lab_Reply")); }
ui::Button* KTHistoryCell::btn_Comment() const { return outlet<ui::Button>(QStringLiteral("btn_Comment")); }

void KTHistoryCell::buttonMode()
{
    if (commentClicked_)
        commentClicked_(this);
}

void KTHistoryCell::showBooking(const KTE_HistoryModel& r)
{
    const auto show = [](ui::Label* label, const QString& text) {
        if (label)
            label->setText(text);
    };
    show(lab_OrderTime(), QStringLiteral("%1(%2--%3)")
                              .arg(Read::textOrEmpty(r.str_date()), Read::textOrEmpty(r.str_starttime()),
                                   Read::textOrEmpty(r.str_endtime())));
    show(lab_SchoolName(), Read::textOrEmpty(r.str_schoolname()));
    show(lab_TeacherName(), Read::textOrEmpty(r.str_coachname()));

    ui::View* box = view_Comment();
    const bool rated = Read::integer(r.commentStatus()) == 1;
    if (ui::Button* button = btn_Comment())
        button->setTitle(rated ? QStringLiteral("查看评论") : QStringLiteral("评论"), ui::ControlState::Normal);
    if (!rated) {
        setShown(box, false);
        setHeight(box, 0);
        return;
    }

    setShown(box, true);
    setShown(lab_CommentTitle(), true);
    setShown(lab_Comment(), true);
    setShown(lab_Teacher(), false);
    setShown(lab_Reply(), false);
    show(lab_Comment(), Read::textOrEmpty(r.str_comment()));
    const float commentGrowth = r.flt_commenAdd() > 0 ? r.flt_commenAdd() : 0;
    setHeight(lab_Comment(), kLineHeight + commentGrowth);
    setTop(lab_Teacher(), kTeacherTop + commentGrowth);
    setTop(lab_Reply(), kReplyTop + commentGrowth);

    const QString reply = Read::textOrEmpty(r.str_reply());
    if (!reply.isEmpty()) {
        setShown(lab_Teacher(), true);
        setShown(lab_Reply(), true);
        show(lab_Reply(), reply);
        setHeight(lab_Reply(), kLineHeight + (r.flt_ReplayAdd() > 0 ? r.flt_ReplayAdd() : 0));
        setHeight(box, bottomOf(lab_Reply()) + kBoxPadding);
    } else {
        setHeight(box, bottomOf(lab_Comment()) + kBoxPadding);
    }
}
