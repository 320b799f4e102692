#pragma once
#include <QFont>

#include <memory>
#include <thread>

class QThread;

namespace ui {

// The system font at a size in points (one point is one pixel of the window).
QFont systemFont(float size, bool bold = false);
QFont boldSystemFont(float size);

// Reading the system's font configuration (the folders of fonts and the rules for each
// language) is the largest single piece of the first frame, and it needs nothing of the screen
// being built. Made first thing, this reads the configuration on a thread of its own while Qt
// starts up; told that the application object is there, it fills Qt's font database from it,
// still on its own, while the launch goes on. The font database is thread-safe, so a text
// measured sooner waits for it rather than reading everything twice. Its end waits for its
// threads: let it end before the application object does.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

    void applicationReady();

private:
    std::thread configuration_;
    std::unique_ptr<QThread> database_;
};

}  // namespace ui
