#include "platform/views/VideoPlayer.h"

#include "platform/views/ImageView.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/VideoPlayerPrivate.h"
#include "platform/system/Module.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Scheduler.h"
#include "platform/system/Timer.h"
#include "platform/system/WeakRef.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QThread>

namespace ui {

namespace {

// The player's state changes, off unless asked for (QT_LOGGING_RULES="ui.video*.debug=true").
Q_LOGGING_CATEGORY(lcVideo, "ui.video", QtWarningMsg)

bool& backendEnabled()
{
    static bool enabled = true;
    return enabled;
}

QList<VideoPlayer*>& livePlayers()
{
    static QList<VideoPlayer*> list;
    return list;
}

// Paints the latest decoded frame, fitted into the view on black. The frames are drawn by
// the view itself (not by a native child window), so alerts and the progress overlay stay
// above the video and window pictures show it.
class VideoView : public View {
public:
    VideoView() { setBackgroundColor(Qt::black); }
    void showFrame(const QImage& image)
    {
        if (image.isNull())
            return;
        frame_ = image;
        update();
    }
    bool hasFrame() const { return !frame_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintBackground(painter);
        if (!frame_.isNull())
            ImageView::drawImage(painter, QPixmap::fromImage(frame_), QRectF(rect()), ContentMode::ScaleAspectFit);
    }

private:
    QImage frame_;
};

int& frameWorkMs()
{
    static int ms = 0;
    return ms;
}

VideoPlayerPrivate::BackendMaker& makerOverride()
{
    static VideoPlayerPrivate::BackendMaker make;
    return make;
}

// What makes the backends: the media module's maker unless a test put its own in front; empty
// when the module cannot be loaded (every video then stays black).
VideoPlayerPrivate::BackendMaker backendMaker()
{
    if (makerOverride())
        return makerOverride();
    if (const MakeVideoBackend make = VideoPlayerPrivate::moduleMaker())
        return make;
    return {};
}

}  // namespace

MakeVideoBackend VideoPlayerPrivate::moduleMaker()
{
    return reinterpret_cast<MakeVideoBackend>(
        Module::entry(QString::fromLatin1(kVideoModuleFile), kMakeVideoBackendSymbol));
}

void VideoPlayerPrivate::setFrameWork(int ms)
{
    frameWorkMs() = ms;
}

void VideoPlayerPrivate::setBackendMaker(BackendMaker make)
{
    makerOverride() = std::move(make);
}

QString VideoPlayer::playbackDidFinishNotification()
{
    return QStringLiteral("VideoPlayerPlaybackDidFinishNotification");
}

VideoPlayer::VideoPlayer(const QString& path, QObject* parent) : QObject(parent), path_(path)
{
    livePlayers().append(this);
}

VideoPlayer::~VideoPlayer()
{
    livePlayers().removeAll(this);
    releaseBackend();
    if (view_ && !view_->parent())
        delete view_.data();
}

void VideoPlayer::setContentPath(const QString& path)
{
    if (path == path_)
        return;
    const bool wasPlaying = playing_;
    releaseBackend();
    failed_ = false;
    path_ = path;
    playing_ = false;
    if (wasPlaying)
        play();
}

View* VideoPlayer::view()
{
    if (!view_) {
        auto* view = new VideoView();
        view_ = view;
        // The recogniser goes with the view, which may outlive the player.
        new TapGestureRecognizer(view, guard(this, [this] { pictureTapped(); }));
    }
    return view_;
}

bool VideoPlayer::hasMedia() const
{
    return backend_ != nullptr && !failed_;
}

bool VideoPlayer::hasVideoFrame() const
{
    auto* view = static_cast<VideoView*>(view_.data());
    return view && view->hasFrame();
}

QList<VideoPlayer*> VideoPlayer::players()
{
    return livePlayers();
}

void VideoPlayer::setMediaBackendEnabled(bool enabled)
{
    backendEnabled() = enabled;
}

bool VideoPlayer::isMediaBackendEnabled()
{
    return backendEnabled();
}

void VideoPlayer::ensureBackend()
{
    if (backend_ || failed_ || !backendEnabled())
        return;
    const VideoPlayerPrivate::BackendMaker make =
        path_.isEmpty() || !QFileInfo(path_).isFile() ? VideoPlayerPrivate::BackendMaker() : backendMaker();
    if (!make) {
        failed_ = true;
        return;
    }
    VideoBackend::Events events;
    events.frame = [this](const std::function<QImage()>& picture) { frameArrived(picture); };
    events.status = [this](VideoBackend::Status status) {
        qCDebug(lcVideo) << "status" << int(status) << "playing" << playing_ << "backend playing"
                         << (backend_ && backend_->isPlaying()) << "frames" << frames_;
        if (!backend_)
            return;  // reported while the backend is being made: it is asked once made
        if (status == VideoBackend::Status::Ended) {
            // Reported once the backend is done with the end: a replay started from inside
            // its notice could be undone by the backend settling into its stopped state.
            QMetaObject::invokeMethod(this, [this] {
                if (backend_ && backend_->status() == VideoBackend::Status::Ended)
                    playbackDidFinish();
            }, Qt::QueuedConnection);
        } else if (status == VideoBackend::Status::Invalid) {
            backendFailed();
        } else if (status == VideoBackend::Status::Ready && playing_ && !broken_) {
            // A play asked for while the file was loading.
            if (!backend_->isPlaying())
                backend_->play();
            // The clip's time to give frames counts from its load, however long that took.
            restartStallCheck();
        }
    };
    events.failed = [this] { backendFailed(); };
    qCDebug(lcVideo) << "new backend for" << QFileInfo(path_).fileName();
    backend_ = make(path_, this, std::move(events));
}

void VideoPlayer::releaseBackend()
{
    delete backend_;
    backend_ = nullptr;
    broken_ = false;
    backendFrames_ = 0;
}

void VideoPlayer::startBackend()
{
    if (!backend_ || failed_ || broken_)
        return;
    if (backend_->status() == VideoBackend::Status::Ended)
        backend_->rewind();
    backend_->play();
    restartStallCheck();
}

void VideoPlayer::backendFailed()
{
    qCDebug(lcVideo) << "backend failed after" << backendFrames_ << "frames";
    if (backendFrames_ == 0) {
        failed_ = true;  // the file cannot be decoded
        return;
    }
    // The file did decode: this pipeline broke (a stream error under load). It stands like a
    // stalled one and is replaced at the next check.
    broken_ = true;
}

void VideoPlayer::frameArrived(const std::function<QImage()>& picture)
{
    ++frames_;
    ++backendFrames_;
    lastFrameAt_ = Scheduler::instance().now();
    if (frames_ <= 3 || frames_ % 25 == 0)
        qCDebug(lcVideo) << "frame" << frames_;
    if (frameWorkMs() > 0)
        QThread::msleep(static_cast<unsigned long>(frameWorkMs()));
    if (auto* view = static_cast<VideoView*>(view_.data()))
        view->showFrame(picture());
}

void VideoPlayer::restartStallCheck()
{
    if (!stallCheck_)
        stallCheck_ = std::make_unique<Timer>(kStallCheckSeconds, [this](Timer*) { checkForStall(); }, true, this);
    framesAtLastCheck_ = frames_;
    stallCheck_->setFireDateAfter(kStallCheckSeconds);
}

void VideoPlayer::checkForStall()
{
    qCDebug(lcVideo) << "stall check: playing" << playing_ << "status" << (backend_ ? int(backend_->status()) : -1)
                     << "broken" << broken_ << "frames" << frames_ << "at last check" << framesAtLastCheck_;
    if (!playing_ || !backend_ || failed_) {
        framesAtLastCheck_ = frames_;
        return;
    }
    if (!broken_) {
        // A file still loading is not stuck (a cold media framework can take seconds).
        if (backend_->status() == VideoBackend::Status::Loading) {
            qCDebug(lcVideo) << "stall check: still loading";
            framesAtLastCheck_ = frames_;
            return;
        }
        if (frames_ != framesAtLastCheck_) {
            framesAtLastCheck_ = frames_;
            return;
        }
    }
    // No frame for a whole check while playing, or a broken pipeline: a fresh one plays from
    // the start.
    qWarning("video %s: %s, restarting it", qPrintable(QFileInfo(path_).fileName()),
             broken_ ? "the stream broke" : "no frame for a whole check while playing");
    restart();
}

void VideoPlayer::restart()
{
    releaseBackend();
    ensureBackend();
    startBackend();
}

bool VideoPlayer::isMoving() const
{
    if (!playing_ || !backend_ || failed_ || broken_)
        return false;
    // On its way: a load, or a start that has not given its first frame yet (the checks see to
    // those that never do).
    if (backend_->status() == VideoBackend::Status::Loading || backendFrames_ == 0)
        return true;
    return Scheduler::instance().now() - lastFrameAt_ < kStandingMs;
}

void VideoPlayer::pictureTapped()
{
    if (isMoving())
        return;
    qCDebug(lcVideo) << "picture tapped while the clip stands";
    if (!playing_) {
        play();
        return;
    }
    // A file that could not be played is given another try too.
    failed_ = false;
    restart();
}

void VideoPlayer::prepareToPlay()
{
    ensureBackend();
}

void VideoPlayer::play()
{
    qCDebug(lcVideo) << "play; status" << (backend_ ? int(backend_->status()) : -1) << "frames" << frames_;
    ++playCount_;
    playing_ = true;
    ensureBackend();
    if (!backend_ || failed_)
        return;
    if (broken_)
        restart();  // its stream broke while it was stopped
    else
        startBackend();
}

void VideoPlayer::stop()
{
    qCDebug(lcVideo) << "stop; frames" << frames_;
    ++stopCount_;
    playing_ = false;
    if (stallCheck_)
        stallCheck_->setFireDateDistantFuture();
    if (backend_)
        backend_->stop();
}

void VideoPlayer::playbackDidFinish()
{
    if (!playing_)
        return;
    playing_ = false;
    NotificationCenter::defaultCenter().post(playbackDidFinishNotification(),
                                             QVariant::fromValue(static_cast<QObject*>(this)));
}

}  // namespace ui
