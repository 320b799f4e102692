#pragma once

namespace ui {

// Lines a view paints itself, on whole device pixels (devicePixelRatio device pixels to a
// point), so a hairline is never spread thin over two rows of pixels nor drawn too thin to
// show. Views placed as lines are snapped by Rect::toQRect.
struct Hairline {
    // The width of a line: a whole number of device pixels, at least one.
    static float width(float points, double devicePixelRatio);
    // Where to draw a line of that width so it covers whole device pixels: the coordinate of
    // its middle, for a line whose upper (or left) edge is wanted at `edge`.
    static float centre(float edge, float width, double devicePixelRatio);
};

}  // namespace ui
