#include "core/Messages.h"

#include "platform/views/AlertView.h"

ui::AlertView* Messages::showTipAlert(const QString& message, int tag, ui::AlertViewDelegate* delegate)
{
    auto* alert = new ui::AlertView(kTipTitle, message, delegate, kTipButton);
    alert->setTag(tag);
    alert->show();
    return alert;
}
