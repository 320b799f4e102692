#pragma once
// The stars a screen shows, whichever star row drew them, and the star buttons of a rating row.
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "shared/StarRow.h"
#include "support/Harness.h"

namespace ui::test {

// How many star pictures inside `view` show lit: the lit star picture (a rating row's pictures,
// a school's grade) or highlighted (the coach header's row). None without a view.
inline int litStars(ui::View* view)
{
    int lit = 0;
    if (view) {
        for (auto* star : view->findChildren<ui::ImageView*>())
            lit += star->isHighlighted() || star->image().name() == QLatin1String(StarRow::kLitImage) ? 1 : 0;
    }
    return lit;
}

// The star button of a rating row with this tag (10 to 14), or nullptr.
inline ui::Button* starButton(ui::View* row, int tag)
{
    for (ui::View* subview : row->subviews())
        if (auto* button = qobject_cast<ui::Button*>(subview); button && button->tag() == tag)
            return button;
    return nullptr;
}

// How many of a row's five star places hold a button, and how many pictures it holds.
inline int starButtonCount(ui::View* row)
{
    int count = 0;
    for (int tag = StarRow::kFirstTag; tag < StarRow::kFirstTag + StarRow::kStarCount; ++tag)
        count += starButton(row, tag) ? 1 : 0;
    return count;
}
inline int starPictureCount(ui::View* row)
{
    return int(row->findChildren<ui::ImageView*>().size());
}

// Taps the row's star button with this tag (10 to 14); a failure when it has none.
inline void tapStar(ui::View* row, int tag)
{
    ui::Button* button = starButton(row, tag);
    ASSERT_NE(button, nullptr) << "star " << tag;
    tap(button);
    processEvents();
}

}  // namespace ui::test
