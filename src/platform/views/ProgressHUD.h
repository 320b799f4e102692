#pragma once
#include <QList>
#include <QString>

namespace ui {

// The one progress overlay of the application. A status text stays until it is
// dismissed; with the clear mask it takes every touch while the screen stays visible.
// Error, success and information messages take the status's place and hide themselves.
// A text longer than a screen can show is cut (TextLayout::shownText) before it is laid out.
class ProgressHUD {
public:
    enum class Kind { None, Status, Error, Success, Info };
    struct Event {
        Kind kind;
        QString text;
    };

    static void showWithStatus(const QString& status, bool clearMask = true);
    static void dismiss();
    static void showErrorWithStatus(const QString& text);
    static void showSuccessWithStatus(const QString& text);
    static void showInfoWithStatus(const QString& text);

    static bool isVisible();
    static Kind currentKind();
    static QString currentText();
    // Everything shown since the last clear, oldest first (tests read it).
    static QList<Event> history();
    static void clearHistory();
    // How long a message stays, in seconds, by its length.
    static double displayDuration(const QString& text);
};

}  // namespace ui
