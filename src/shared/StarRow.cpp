#include "shared/StarRow.h"

#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/View.h"

const char* const StarRow::kLitImage = "Z_CommonImage_StarImgH_S";
const char* const StarRow::kUnlitImage = "Z_CommonImage_StarImgN_S";

namespace {

ui::Image starImage(bool lit)
{
    return ui::Image::named(QString::fromLatin1(lit ? StarRow::kLitImage : StarRow::kUnlitImage));
}

// The stars a row was given; the row's other views (its criterion's name) stay.
const QString kStarName = QStringLiteral("StarRow.star");

QList<ui::View*> starsOf(ui::View* row)
{
    QList<ui::View*> stars;
    for (ui::View* subview : row->subviews())
        if (subview->objectName() == kStarName)
            stars.append(subview);
    return stars;
}

void empty(ui::View* row)
{
    for (ui::View* star : starsOf(row))
        delete star;
}

}  // namespace

ui::Rect StarRow::starFrame(int i)
{
    return ui::Rect{100 + 30.0f * float(i), 10, 24, 24};
}

void StarRow::showLevel(ui::View* row, int level)
{
    if (!row)
        return;
    empty(row);
    for (int i = 0; i < kStarCount; ++i) {
        auto* star = new ui::ImageView(starFrame(i));
        star->setObjectName(kStarName);
        star->setImage(starImage(i < level));
        row->addSubview(star);
    }
}

void StarRow::showButtons(ui::View* row, const std::function<void(ui::Button*)>& handler)
{
    if (!row)
        return;
    empty(row);
    for (int i = 0; i < kStarCount; ++i) {
        auto* star = new ui::Button(starFrame(i));
        star->setObjectName(kStarName);
        star->setTag(kFirstTag + i);
        star->setBackgroundImage(starImage(false));
        star->clickWithEvent(ui::ControlEvent::TouchUpInside, [star, handler] {
            if (handler)
                handler(star);
        });
        row->addSubview(star);
    }
}

int StarRow::tap(ui::View* sender, int level)
{
    auto* tapped = qobject_cast<ui::Button*>(sender);
    const int tag = tapped ? tapped->tag() : 0;
    ui::View* row = tapped ? tapped->superview() : nullptr;
    if (!row || tag < kFirstTag || tag >= kFirstTag + kStarCount)
        return level;
    // Only the buttons of the tapped button's own row, looked up by tag among its siblings.
    for (ui::View* subview : row->subviews()) {
        auto* star = qobject_cast<ui::Button*>(subview);
        if (star && star->tag() >= kFirstTag && star->tag() < kFirstTag + kStarCount)
            star->setBackgroundImage(starImage(star->tag() <= tag));
    }
    return tag - (kFirstTag - 1);
}

int StarRow::litCount(ui::View* row)
{
    if (!row)
        return 0;
    const QString lit = QString::fromLatin1(kLitImage);
    int count = 0;
    for (ui::View* subview : starsOf(row)) {
        if (auto* star = qobject_cast<ui::Button*>(subview))
            count += star->backgroundImageForState(ui::ControlState::Normal).name() == lit ? 1 : 0;
        else if (auto* picture = qobject_cast<ui::ImageView*>(subview))
            count += picture->image().name() == lit ? 1 : 0;
    }
    return count;
}

void StarRow::addGradeStars(ui::View* parent, float x, float y, int level)
{
    if (!parent)
        return;
    for (int i = 0; i < kStarCount; ++i) {
        auto* star = new ui::ImageView(ui::Rect{x + 20.0f * float(i), y, 16, 16});
        star->setImage(starImage(i < level));
        parent->addSubview(star);
    }
}
