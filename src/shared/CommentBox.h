#pragma once
#include "platform/views/Geometry.h"

#include <QColor>
#include <QString>

namespace ui {
class TextView;
class View;
}  // namespace ui

// The comment box of the exam and coach ratings: a text view over a framed picture. While it
// is empty it shows a grey placeholder; while it is edited, box and picture move up above the
// keyboard (over 0.1 seconds) and they go back to the screen's own place when the editing
// ends, the placeholder coming back into a box left empty.
class CommentBox {
public:
    // Where the picture and the box lie while edited.
    static constexpr ui::Rect kLiftedBg{12, 224, 291, 84};
    static constexpr ui::Rect kLiftedTv{21, 229, 276, 72};
    static constexpr double kMoveSeconds = 0.1;

    static QString placeholder();
    // Grey: red, green and blue 217/255.
    static QColor placeholderColor();

    // The grey placeholder in the box.
    static void showPlaceholder(ui::TextView* box);
    // Editing begins: the placeholder gives way to an empty black text; box and picture rise.
    static void beginEditing(ui::TextView* box, ui::View* background);
    // Editing ends: an empty box shows the placeholder; box and picture go to their resting
    // frames.
    static void endEditing(ui::TextView* box, ui::View* background, const ui::Rect& restingBg,
                           const ui::Rect& restingTv);

    CommentBox() = delete;
};
