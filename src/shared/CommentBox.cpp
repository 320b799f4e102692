#include "shared/CommentBox.h"

#include "platform/system/WeakRef.h"
#include "platform/text/TextView.h"
#include "platform/views/View.h"
#include "StyleNames.h"


QString CommentBox::placeholder()
{
    return QStringLiteral("亲，您的评价对其他学员有很大的帮助");
}

QColor CommentBox::placeholderColor()
{
    return Style::placeholder();
}

void CommentBox::showPlaceholder(ui::TextView* box)
{
    if (!box)
        return;
    box->setText(placeholder());
    box->setTextColor(placeholderColor());
}

namespace {

void move(ui::TextView* box, ui::View* background, const ui::Rect& bg, const ui::Rect& tv)
{
    ui::View::animate(CommentBox::kMoveSeconds, [backgroundRef = ui::WeakRef<ui::View>(background),
                                                 boxRef = ui::WeakRef<ui::TextView>(box), bg, tv] {
        if (backgroundRef)
            backgroundRef->setFrame(bg);
        if (boxRef)
            boxRef->setFrame(tv);
    });
}

}  // namespace

void CommentBox::beginEditing(ui::TextView* box, ui::View* background)
{
    if (box && box->text() == placeholder()) {
        box->setText(QString());
        box->setTextColor(Qt::black);
    }
    move(box, background, kLiftedBg, kLiftedTv);
}

void CommentBox::endEditing(ui::TextView* box, ui::View* background, const ui::Rect& restingBg,
                              const ui::Rect& restingTv)
{
    if (box && box->text().isEmpty())
        showPlaceholder(box);
    move(box, background, restingBg, restingTv);
}
