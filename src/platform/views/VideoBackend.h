#pragma once
#include <QImage>
#include <QString>
#include <functional>

class QObject;

namespace ui {

// The media framework behind VideoPlayer, as the player sees it. It is built as a module of
// its own (src/platform/modules/video) and loaded the first time a video is prepared or
// played, so a process that plays no video never loads the framework.
class VideoBackend {
public:
    enum class Status {
        Loading,  // the file is being opened
        Ready,    // loaded or buffered: a play starts at once
        Ended,    // played to its end
        Invalid,  // the file cannot be decoded
        Other,
    };
    // What the backend reports, always on the main thread.
    struct Events {
        // A frame came; `picture` converts it (a null image when the frame holds none), so a
        // player with nothing to show it on pays no conversion.
        std::function<void(const std::function<QImage()>& picture)> frame;
        std::function<void(Status status)> status;
        std::function<void()> failed;
    };

    virtual ~VideoBackend() = default;
    virtual Status status() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
};

// The module's entry point: a backend for the file at `path` that starts loading it at once.
// Its objects are children of `parent`; deleting the backend releases them.
using MakeVideoBackend = VideoBackend* (*)(const QString& path, QObject* parent, VideoBackend::Events events);
inline constexpr char kVideoModuleFile[] = "libplatform_video.so";
inline constexpr char kMakeVideoBackendSymbol[] = "ui_makeVideoBackend";

}  // namespace ui
