#pragma once
#include "platform/views/AlertView.h"

namespace ui {

// What tests look at and do on a button alert, kept off its public face.
class AlertViewPrivate {
public:
    // Alerts on screen now, oldest first.
    static QList<AlertView*> visibleAlerts() { return AlertView::visibleOfKind<AlertView>(); }
};

}  // namespace ui
