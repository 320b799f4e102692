#pragma once
#include "platform/views/CustomAlertView.h"

namespace ui {

// What tests look at and do on a long-text alert, kept off its public face. The parts are
// built on the first show.
class CustomAlertViewPrivate {
public:
    // Alerts on screen now, oldest first.
    static QList<CustomAlertView*> visibleAlerts() { return CustomAlertView::visibleOfKind<CustomAlertView>(); }
    static View* dialogView(const CustomAlertView* alert) { return alert->box_; }
    static ScrollView* messageScrollView(const CustomAlertView* alert) { return alert->scroll_; }
    // The message's paragraphs (one label per line of the message text), top to bottom.
    static QList<Label*> messageLabels(const CustomAlertView* alert) { return alert->messageLabels_; }
    static Button* buttonAtIndex(const CustomAlertView* alert, int index) { return alert->buttonAtIndex(index); }
    // Presses the button with this title, as a tap would; false when there is none or the
    // alert is closing already.
    static bool pressButtonWithTitle(CustomAlertView* alert, const QString& title)
    {
        return alert->pressButtonWithTitle(title);
    }
};

}  // namespace ui
