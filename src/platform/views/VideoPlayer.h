#pragma once
#include "platform/views/View.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace ui {

class Timer;
class VideoBackend;

// Plays one video file inside a screen: its view goes into the screen's view tree and shows
// the frames without any playback controls. When the video plays to its end the player
// posts playbackDidFinishNotification() on the default notification centre, with the player
// as the notice's object (a QObject*); a stopped player posts nothing.
//
// A file that is missing or cannot be decoded leaves the view black; play and stop still
// work as calls, so a screen never has to care whether the media loaded.
//
// The media framework is loaded with the first video prepared or played (VideoBackend.h).
//
// A playing video keeps moving: a play asked for while the file still loads starts once it
// has loaded, the replay after an end starts once
// the backend has finished with that end, and a backend that stops giving frames while the
// player plays (a stalled pipeline, or one whose stream broke after it had given frames) is
// replaced by a fresh one that plays from the start, as opening the page again would. A tap on
// the picture of a clip that stands (not playing, or no frame for a second) starts it at
// once the same way.
//
// The player's state changes are logged under the category "ui.video" (and the media
// framework's under "ui.video.backend"), off unless asked for:
// QT_LOGGING_RULES="ui.video*.debug=true".
class VideoPlayer : public QObject {
    Q_OBJECT
public:
    static QString playbackDidFinishNotification();

    explicit VideoPlayer(const QString& path = QString(), QObject* parent = nullptr);
    ~VideoPlayer() override;

    QString contentPath() const { return path_; }
    void setContentPath(const QString& path);

    // The player's view, made on first use. Once added to a superview it belongs there; the
    // player keeps working (without a picture) if the view goes first.
    View* view();

    // Loads the file so the first play starts at once.
    void prepareToPlay();
    // Plays from the start when the video has ended or was stopped, else from where it is.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    // Reports the end of the video: posts the notice when the player was playing. The media
    // backend calls it; tests call it to play a video to its end at once.
    void playbackDidFinish();

    // What tests observe.
    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }
    bool hasMedia() const;            // a backend is loading or holds the file
    bool hasVideoFrame() const;       // a decoded frame is on the view
    int frameCount() const { return frames_; }  // frames decoded since the player was made
    static QList<VideoPlayer*> players();  // live players, oldest first
    // With the backend off (tests that only count calls) no file is ever decoded.
    static void setMediaBackendEnabled(bool enabled);
    static bool isMediaBackendEnabled();

private:
    void ensureBackend();
    void releaseBackend();
    void startBackend();
    void backendFailed();
    void frameArrived(const std::function<QImage()>& picture);
    // Runs every kStallCheckSeconds (on the scheduler) while playing: a backend that gave no
    // frame since the last check, or that broke, is replaced. Each start of a backend, and the
    // end of its load, gives it a whole interval.
    void checkForStall();
    void restartStallCheck();
    // A fresh backend for the file, playing from the start once loaded.
    void restart();
    bool isMoving() const;
    void pictureTapped();
    static constexpr double kStallCheckSeconds = 2;
    static constexpr qint64 kStandingMs = 1000;

    QString path_;
    QPointer<View> view_;
    VideoBackend* backend_ = nullptr;
    bool failed_ = false;  // the file cannot be played (missing, or no frame before an error)
    bool broken_ = false;  // the backend's stream broke after it gave frames
    bool playing_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    int frames_ = 0;
    int framesAtLastCheck_ = 0;
    int backendFrames_ = 0;  // frames from the current backend
    qint64 lastFrameAt_ = 0;  // on the scheduler's clock
    std::unique_ptr<Timer> stallCheck_;
};

}  // namespace ui
