#pragma once
#include "platform/views/ProgressHUD.h"

#include <functional>

namespace ui {

class View;

// What tests look at on the progress overlay, kept off its public face.
class ProgressHUDPrivate {
public:
    // Called with the overlay's view each time it shows a text, once the view is laid out and
    // on screen (tests read what it draws); an empty handler stops the calls.
    static void setShownHandler(std::function<void(View* overlay)> handler);
};

}  // namespace ui
