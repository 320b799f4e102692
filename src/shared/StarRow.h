#pragma once
#include "platform/views/Geometry.h"

#include <functional>

namespace ui {
class Button;
class View;
}  // namespace ui

// The five stars of one rating row (a criterion of the school, exam or coach rating), built
// into the row's view at (100 + 30·i, 10), 24 × 24, for i = 0 to 4, in one of two forms:
//
//   - read-only: five pictures, the first `level` of them lit (a level of 5 or more lights all
//     five, 0 or less none);
//   - input: five custom buttons tagged 10 to 14 from left to right, unlit, whose
//     touch-up-inside runs the row's handler with the tapped button. The handler passes the
//     button to `tap`, which relights the buttons tagged 10 to 14 of that button's own parent
//     view up to it and gives the row's new level, t − 9. A row never goes back to 0.
//
// The grade stars of a school (16 × 16, 20 points apart) are drawn here too.
class StarRow {
public:
    static constexpr int kStarCount = 5;
    static constexpr int kFirstTag = 10;

    // The frame of the i-th star of a row.
    static ui::Rect starFrame(int i);

    // Empties `row` and lights the first `level` of five star pictures.
    static void showLevel(ui::View* row, int level);
    // Empties `row` and gives it five unlit star buttons; each runs `handler` with itself.
    static void showButtons(ui::View* row, const std::function<void(ui::Button*)>& handler);

    // A tap on a star button: relights the stars of the button's parent up to it and returns
    // the new level (1 to 5). Any other sender changes nothing and returns `level` unchanged.
    static int tap(ui::View* sender, int level);

    // How many of the row's stars are lit (buttons or pictures).
    static int litCount(ui::View* row);

    // Five grade pictures of 16 × 16 at (x + 20·i, y) added to `parent`, the first `level` lit.
    static void addGradeStars(ui::View* parent, float x, float y, int level);

    static const char* const kLitImage;
    static const char* const kUnlitImage;
};
