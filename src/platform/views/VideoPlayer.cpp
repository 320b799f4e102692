#include "platform/views/VideoPlayer.h"

#include "platform/views/ImageView.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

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
    void showFrame(const QVideoFrame& frame)
    {
        if (!frame.isValid())
            return;
        const QImage image = frame.toImage();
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
    return media_ != nullptr && !failed_;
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
    if (media_ || failed_ || !backendEnabled())
        return;
    if (path_.isEmpty() || !QFileInfo(path_).isFile()) {
        failed_ = true;
        return;
    }
    media_ = new QMediaPlayer(this);
    sink_ = new QVideoSink(this);
    media_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, &VideoPlayer::frameArrived);
    connect(media_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) {
            // Reported once the backend is done with the end: a replay started from inside
            // its notice could be undone by the backend settling into its stopped state.
            QMetaObject::invokeMethod(this, [this] {
                if (media_ && media_->mediaStatus() == QMediaPlayer::EndOfMedia)
                    playbackDidFinish();
            }, Qt::QueuedConnection);
        } else if (status == QMediaPlayer::InvalidMedia) {
            failed_ = true;
        } else if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && playing_
                   && media_->playbackState() != QMediaPlayer::PlayingState) {
            // A play asked for while the file was loading.
            media_->play();
        }
    });
    connect(media_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError)
            failed_ = true;
    });
    media_->setSource(QUrl::fromLocalFile(path_));
}

void VideoPlayer::releaseBackend()
{
    if (media_) {
        media_->disconnect(this);
        media_->stop();
        media_->setVideoSink(nullptr);
        delete media_;
        media_ = nullptr;
    }
    delete sink_;
    sink_ = nullptr;
}

void VideoPlayer::frameArrived(const QVideoFrame& frame)
{
    ++frames_;
    if (auto* view = static_cast<VideoView*>(view_.data()))
        view->showFrame(frame);
}

void VideoPlayer::checkForStall()
{
    // A file still loading is not stuck (a cold media framework can take seconds).
    if (!playing_ || !media_ || failed_ || media_->mediaStatus() == QMediaPlayer::LoadingMedia) {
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
    if (media_ && !failed_)
        media_->play();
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
    if (!media_ || failed_)
        return;
    if (media_->mediaStatus() == QMediaPlayer::EndOfMedia)
        media_->setPosition(0);
    media_->play();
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
    if (media_)
        media_->stop();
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
