#pragma once
#include "platform/views/View.h"

// One prepared row of the coach page's comment list: the comment view and its height. The
// record holds the view: a row shows it while it is there, and it goes with the record when
// no row shows it.
class KTZ_Common {
public:
    KTZ_Common() = default;
    KTZ_Common(const KTZ_Common&) = delete;
    KTZ_Common& operator=(const KTZ_Common&) = delete;

    ui::View* view_Temp() const { return view_Temp_; }
    void setView_Temp(ui::View* view) { view_Temp_ = view; }
    float flt_Height() const { return flt_Height_; }
    void setFlt_Height(float value) { flt_Height_ = value; }

private:
    ui::StrongRef<ui::View> view_Temp_;
    float flt_Height_ = 0;
};
