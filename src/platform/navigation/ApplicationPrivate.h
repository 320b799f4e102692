#pragma once
#include "platform/navigation/Application.h"

namespace ui {

// What tests do to the application object, kept off its public face.
class ApplicationPrivate {
public:
    // A fresh application object: no delegate, badge 0, no URLs, inactive.
    static void reset();
    // Whether an opened web address, and a call the call sheet makes, go to the desktop. On
    // unless a test turns it off (the test programs do, from their first moment); it holds for
    // every application object of the process.
    static void setOpensURLsExternally(bool on);
};

}  // namespace ui
