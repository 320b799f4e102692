#pragma once
#include <QFont>

#include <memory>

class QThread;

namespace ui {

// The system font at a size in points (one point is one pixel of the window).
QFont systemFont(float size, bool bold = false);
QFont boldSystemFont(float size);

// Reading the system's font configuration (the folders of fonts and the rules for each
// language) is the largest single piece of the first frame, and it needs nothing of the screen
// being built. Made right after the application object, this reads it on a thread of its own
// while the launch goes on; the font database is thread-safe, so a text measured sooner waits
// for it rather than reading it twice. Its end waits for the thread: let it end before the
// application object does.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace ui
