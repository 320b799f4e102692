#pragma once
#include <QString>

namespace ui {

// A running record of the texts put in front of the user (overlay messages, alerts), one line
// each, for a program that watches the application from outside (the hostile-service test).
// Off unless a file is given (the command-line option --screen-log FILE).
class ScreenLog {
public:
    static void open(const QString& path);
    static bool isOpen();
    // Appends `what` and `text` as one line (line breaks written as "\n").
    static void note(const QString& what, const QString& text);

    ScreenLog() = delete;
};

}  // namespace ui
