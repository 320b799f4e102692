#pragma once
#include <QPointer>
#include <memory>

namespace ui {
class View;
}

// One prepared row of the coach page's comment list: the comment view and its height. The
// record holds the view until a row takes it over (a view without a superview goes with the
// record).
class KTZ_Common {
public:
    KTZ_Common() = default;
    ~KTZ_Common();
    KTZ_Common(const KTZ_Common&) = delete;
    KTZ_Common& operator=(const KTZ_Common&) = delete;

    ui::View* view_Temp() const { return view_Temp_; }
    void setView_Temp(ui::View* view);
    float flt_Height() const { return flt_Height_; }
    void setFlt_Height(float value) { flt_Height_ = value; }

private:
    QPointer<ui::View> view_Temp_;
    float flt_Height_ = 0;
};
