// The video backend on Qt Multimedia: the one place that links the media framework.
#include "platform/views/VideoBackend.h"

#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <utility>

namespace ui {

namespace {

// The media framework's own view of a clip, off unless asked for
// (QT_LOGGING_RULES="ui.video*.debug=true").
Q_LOGGING_CATEGORY(lcBackend, "ui.video.backend", QtWarningMsg)

VideoBackend::Status statusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadingMedia:
        return VideoBackend::Status::Loading;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        return VideoBackend::Status::Ready;
    case QMediaPlayer::EndOfMedia:
        return VideoBackend::Status::Ended;
    case QMediaPlayer::InvalidMedia:
        return VideoBackend::Status::Invalid;
    default:
        return VideoBackend::Status::Other;
    }
}

class MediaVideoBackend final : public VideoBackend {
public:
    MediaVideoBackend(const QString& path, QObject* parent, Events events)
        : events_(std::move(events)), media_(new QMediaPlayer(parent)), sink_(new QVideoSink(parent))
    {
        media_->setVideoSink(sink_);
        // The framework's renderer hands each frame over inside a short wait (300 ms) and
        // takes a handover that ends after that wait as a stream error, which stops the
        // clip for good. On a busy machine the conversion and painting of a frame can take
        // that long, so the handover only keeps the frame; the picture is made afterwards
        // (the latest frame only, when they come faster than they are shown).
        QObject::connect(sink_, &QVideoSink::videoFrameChanged, media_, [this](const QVideoFrame& frame) {
            latest_ = frame;
            if (std::exchange(showQueued_, true))
                return;
            QMetaObject::invokeMethod(media_, [this] { showLatest(); }, Qt::QueuedConnection);
        });
        QObject::connect(media_, &QMediaPlayer::mediaStatusChanged, media_, [this](QMediaPlayer::MediaStatus status) {
            qCDebug(lcBackend) << "media status" << status << "playback" << media_->playbackState();
            if (events_.status)
                events_.status(statusOf(status));
        });
        QObject::connect(media_, &QMediaPlayer::playbackStateChanged, media_, [this](QMediaPlayer::PlaybackState state) {
            qCDebug(lcBackend) << "playback" << state << "media status" << media_->mediaStatus();
        });
        QObject::connect(media_, &QMediaPlayer::errorOccurred, media_, [this](QMediaPlayer::Error error, const QString& text) {
            qCDebug(lcBackend) << "error" << error << text;
            if (error != QMediaPlayer::NoError && events_.failed)
                events_.failed();
        });
        media_->setSource(QUrl::fromLocalFile(path));
    }

    ~MediaVideoBackend() override
    {
        sink_->disconnect(media_);
        media_->disconnect(media_);
        media_->stop();
        media_->setVideoSink(nullptr);
        delete media_;
        delete sink_;
    }

    Status status() const override { return statusOf(media_->mediaStatus()); }
    bool isPlaying() const override { return media_->playbackState() == QMediaPlayer::PlayingState; }
    void play() override
    {
        qCDebug(lcBackend) << "play asked; media status" << media_->mediaStatus() << "playback" << media_->playbackState();
        media_->play();
    }
    void stop() override
    {
        qCDebug(lcBackend) << "stop asked";
        media_->stop();
    }
    void rewind() override { media_->setPosition(0); }

private:
    void showLatest()
    {
        showQueued_ = false;
        const QVideoFrame frame = std::exchange(latest_, QVideoFrame());
        if (events_.frame)
            events_.frame([&frame] { return frame.isValid() ? frame.toImage() : QImage(); });
    }

    Events events_;
    QMediaPlayer* media_;
    QVideoSink* sink_;
    QVideoFrame latest_;
    bool showQueued_ = false;
};

}  // namespace

}  // namespace ui

extern "C" Q_DECL_EXPORT ui::VideoBackend* ui_makeVideoBackend(const QString& path, QObject* parent,
                                                               ui::VideoBackend::Events events)
{
    return new ui::MediaVideoBackend(path, parent, std::move(events));
}
