#pragma once
#include "platform/views/View.h"

namespace ui {

// The platform's own say over views, kept off View's public face: what becomes of the views
// detached from inside a view (see View).
class ViewPrivate {
public:
    // A screen's view keeps what is detached from inside it until it goes itself.
    static void keepDetachedViews(View* view) { view->detached_ = View::Detached::Kept; }
    // A view whose contents are made anew each time (a table cell) keeps nothing detached
    // from inside it.
    static void releaseDetachedViews(View* view) { view->detached_ = View::Detached::Released; }
};

}  // namespace ui
