#pragma once
#include "platform/views/Geometry.h"

namespace ui {

// The simulated main screen of the phone: 320 x 568 points at scale 2 unless set otherwise
// (tests set 320 x 480 for the short-screen rules; APP_SCREEN=WxH sets it for a run).
class Screen {
public:
    static Screen& main();
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    float scale() const { return scale_; }
    void setSize(Size size) { size_ = size; }
    void setScale(float scale) { scale_ = scale; }
    void reset();

private:
    Screen();
    Size size_{320, 568};
    float scale_ = 2;
};

}  // namespace ui
