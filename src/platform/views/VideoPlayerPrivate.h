#pragma once
#include "platform/views/VideoBackend.h"
#include "platform/views/VideoPlayer.h"

#include <functional>

namespace ui {

// Test hooks of the video player, kept off its public face: what makes its backends, and how
// long it takes to show a frame.
class VideoPlayerPrivate {
public:
    using BackendMaker = std::function<VideoBackend*(const QString& path, QObject* parent, VideoBackend::Events events)>;

    // The media module's maker; null when the module cannot be loaded.
    static MakeVideoBackend moduleMaker();
    // Makes the backends of every player from now on (a test puts one in front of the
    // module's, for example one held busy); an empty maker gives the module's back.
    static void setBackendMaker(BackendMaker make);
    // Each frame a player shows takes `ms` more of the main thread, as on a busy machine
    // (0: no more than it takes).
    static void setFrameWork(int ms);
};

}  // namespace ui
