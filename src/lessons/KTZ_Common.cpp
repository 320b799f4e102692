#include "lessons/KTZ_Common.h"

#include "platform/views/View.h"

KTZ_Common::~KTZ_Common()
{
    if (view_Temp_ && !view_Temp_->parent())
        delete view_Temp_.data();
}

void KTZ_Common::setView_Temp(ui::View* view)
{
    if (view_Temp_ && view_Temp_ != view && !view_Temp_->parent())
        delete view_Temp_.data();
    view_Temp_ = view;
}
