#include "platform/views/VideoPlayer.h"

#include "platform/views/ImageView.h"
#include "platform/views/VideoBackend.h"
#include "platform/system/Module.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"

#include <QFileInfo>
#include <QPainter>

namespace ui {

namespace {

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

// The media module's maker; null when the module cannot be loaded (every video then stays black).
MakeVideoBackend backendMaker()
{
    return reinterpret_cast<MakeVideoBackend>(
        Module::entry(QString::fromLatin1(kVideoModuleFile), kMakeVideoBackendSymbol));
}

}  // namespace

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
    const MakeVideoBackend make = path_.isEmpty() || !QFileInfo(path_).isFile() ? nullptr : backendMaker();
    if (!make) {
        failed_ = true;
        return;
    }
    VideoBackend::Events events;
    events.frame = [this](const std::function<QImage()>& picture) { frameArrived(picture); };
    events.status = [this](VideoBackend::Status status) {
        if (status == VideoBackend::Status::Ended) {
            // Reported once the backend is done with the end: a replay started from inside
            // its notice could be undone by the backend settling into its stopped state.
            QMetaObject::invokeMethod(this, [this] {
                if (backend_ && backend_->status() == VideoBackend::Status::Ended)
                    playbackDidFinish();
            }, Qt::QueuedConnection);
        } else if (status == VideoBackend::Status::Invalid) {
            failed_ = true;
        } else if (status == VideoBackend::Status::Ready && playing_ && !backend_->isPlaying()) {
            // A play asked for while the file was loading.
            backend_->play();
        }
    };
    events.failed = [this] { failed_ = true; };
    backend_ = make(path_, this, std::move(events));
}

void VideoPlayer::releaseBackend()
{
    delete backend_;
    backend_ = nullptr;
}

void VideoPlayer::frameArrived(const std::function<QImage()>& picture)
{
    ++frames_;
    if (auto* view = static_cast<VideoView*>(view_.data()))
        view->showFrame(picture());
}

void VideoPlayer::checkForStall()
{
    // A file still loading is not stuck (a cold media framework can take seconds).
    if (!playing_ || !backend_ || failed_ || backend_->status() == VideoBackend::Status::Loading) {
        framesAtLastCheck_ = frames_;
        return;
    }
    if (frames_ != framesAtLastCheck_) {
        framesAtLastCheck_ = frames_;
        return;
    }
    // No frame for a whole check while playing: the pipeline is stuck. A fresh one plays
    // from the start.
    qWarning("video %s: no frame for %g s while playing, restarting it", qPrintable(QFileInfo(path_).fileName()),
             kStallCheckSeconds);
    releaseBackend();
    ensureBackend();
    if (backend_ && !failed_)
        backend_->play();
}

void VideoPlayer::prepareToPlay()
{
    ensureBackend();
}

void VideoPlayer::play()
{
    ++playCount_;
    playing_ = true;
    ensureBackend();
    if (!backend_ || failed_)
        return;
    if (backend_->status() == VideoBackend::Status::Ended)
        backend_->rewind();
    backend_->play();
    if (!stallCheck_)
        stallCheck_ = std::make_unique<Timer>(kStallCheckSeconds, [this](Timer*) { checkForStall(); }, true, this);
    framesAtLastCheck_ = frames_;
    stallCheck_->setFireDateAfter(kStallCheckSeconds);
}

void VideoPlayer::stop()
{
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
