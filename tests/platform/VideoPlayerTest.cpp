// The video player: plays a file into its view, reports the end of playback, and keeps
// working as calls when the media can't be loaded.
#include "platform/system/NotificationCenter.h"
#include "platform/views/VideoPlayer.h"
#include "platform/views/VideoPlayerPrivate.h"
#include "platform/navigation/Window.h"
#include "support/Harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

const QString kClip = QStringLiteral(TEST_DATA_DIR "/road.mp4");

// The media framework's player object inside the player (the module makes it a child), known
// by its class name only: this program does not link the framework.
QObject* mediaObject(const ui::VideoPlayer& player)
{
    for (QObject* child : player.findChildren<QObject*>())
        if (child->inherits("QMediaPlayer"))
            return child;
    return nullptr;
}

bool mediaFrameworkLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia.so");
}

// The module's backend on a busy machine: while held, it tells the player the file still
// loads (its own reports wait). Tests can also break its stream at any moment, as a stream
// error does (no more frames, then the error).
class HeldBackend final : public ui::VideoBackend {
public:
    HeldBackend(const QString& path, QObject* parent, Events events, bool held)
        : player_(std::move(events)), held_(held)
    {
        Events mine;
        mine.frame = [this](const std::function<QImage()>& picture) {
            if (!broken_)
                player_.frame(picture);
        };
        mine.status = [this](Status status) {
            if (!held_ && !broken_)
                player_.status(status);
        };
        mine.failed = [this] { player_.failed(); };
        real_.reset(ui::VideoPlayerPrivate::moduleMaker()(path, parent, std::move(mine)));
    }

    Status status() const override { return held_ ? Status::Loading : real_->status(); }
    bool isPlaying() const override { return !held_ && real_->isPlaying(); }
    void play() override { real_->play(); }
    void stop() override { real_->stop(); }
    void rewind() override { real_->rewind(); }

    // The machine has time again: what the backend holds now is reported.
    void release()
    {
        held_ = false;
        player_.status(real_->status());
    }
    void breakStream()
    {
        broken_ = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [failed = player_.failed] { failed(); },
                                  Qt::QueuedConnection);
    }

private:
    Events player_;
    std::unique_ptr<ui::VideoBackend> real_;
    bool held_;
    bool broken_ = false;
};

// Puts held backends in front of the module's for as long as it lives.
class BusyMachine {
public:
    explicit BusyMachine(bool hold = true) : hold_(hold)
    {
        ui::VideoPlayerPrivate::setBackendMaker([this](const QString& path, QObject* parent, ui::VideoBackend::Events events) {
            auto* backend = new HeldBackend(path, parent, std::move(events), hold_);
            made_ << backend;
            return backend;
        });
    }
    ~BusyMachine() { ui::VideoPlayerPrivate::setBackendMaker({}); }

    int made() const { return int(made_.size()); }
    // The latest backend (the player deletes the earlier ones when it replaces them).
    HeldBackend* latest() const { return made_.isEmpty() ? nullptr : made_.last(); }
    void setHolding(bool hold) { hold_ = hold; }

private:
    bool hold_;
    QList<HeldBackend*> made_;
};

class VideoPlayerTest : public ui::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::NotificationCenter::defaultCenter().addObserver(
            &observer_, ui::VideoPlayer::playbackDidFinishNotification(),
            [this](const ui::Notification& n) { finished_ << n.object.value<QObject*>(); });
    }
    // The player's picture, placed on the window.
    ui::View* showOnWindow(ui::VideoPlayer& player)
    {
        ui::View* view = player.view();
        view->setFrame({10, 100, 300, 160});
        window()->addSubview(view);
        return view;
    }

    QObject observer_;
    QList<QObject*> finished_;
};

}  // namespace

// The media framework is a module of its own: nothing before the first video loads it.
TEST_F(VideoPlayerTest, TheMediaFrameworkLoadsWithTheFirstVideo)
{
    ui::VideoPlayer player(kClip);
    player.view();
    EXPECT_FALSE(mediaFrameworkLoaded());
    player.prepareToPlay();
    EXPECT_TRUE(player.hasMedia());
    EXPECT_TRUE(mediaFrameworkLoaded());
}

TEST_F(VideoPlayerTest, PlaysAFileToItsEndAndAgain)
{
    ASSERT_TRUE(QFile::exists(kClip));
    ui::VideoPlayer player(kClip);
    showOnWindow(player);
    player.prepareToPlay();
    EXPECT_TRUE(player.hasMedia());
    EXPECT_FALSE(player.isPlaying());

    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(ui::test::waitUntil([&] { return player.hasVideoFrame(); }));
    ASSERT_TRUE(ui::test::waitUntil([&] { return !finished_.isEmpty(); }));
    EXPECT_EQ(finished_, QList<QObject*>{&player});
    EXPECT_FALSE(player.isPlaying());

    // Played again, it starts over and ends again.
    player.play();
    ASSERT_TRUE(ui::test::waitUntil([&] { return finished_.size() == 2; }));
    EXPECT_EQ(player.playCount(), 2);
}

// A stopped player never reports an end, even when the backend's notice comes late.
TEST_F(VideoPlayerTest, StoppedPlayerReportsNoEnd)
{
    ui::VideoPlayer player(kClip);
    player.play();
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.stopCount(), 1);
    player.playbackDidFinish();
    EXPECT_TRUE(finished_.isEmpty());

    player.play();
    player.playbackDidFinish();
    EXPECT_EQ(finished_, QList<QObject*>{&player});
}

// Missing, unreadable or not loaded at all: no picture, but the calls and the notice work.
TEST_F(VideoPlayerTest, MediaThatCannotLoadDegradesToCalls)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.mp4");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a video");
    file.close();

    for (const QString& path : {QString(), dir.filePath("missing.mp4"), junk}) {
        SCOPED_TRACE(path.toStdString());
        finished_.clear();
        auto* holder = new ui::View({0, 0, 320, 200});
        window()->addSubview(holder);
        QPointer<ui::VideoPlayer> player = new ui::VideoPlayer(path);
        ui::View* view = player->view();
        holder->addSubview(view);
        player->prepareToPlay();
        player->play();
        EXPECT_TRUE(ui::test::waitUntil([&] { return !player->hasMedia(); }));
        EXPECT_TRUE(player->isPlaying());
        EXPECT_FALSE(player->hasVideoFrame());
        player->playbackDidFinish();
        EXPECT_EQ(finished_.size(), 1);
        player->play();
        player->stop();
        EXPECT_EQ(player->playCount(), 2);
        EXPECT_EQ(player->stopCount(), 1);

        // The view belongs to its superview: it outlives the player.
        QPointer<ui::View> kept = view;
        delete player;
        EXPECT_FALSE(kept.isNull());
        delete holder;
        ui::test::processEvents();
    }
}

// The view may go first (its page is taken away); the player keeps working without it.
TEST_F(VideoPlayerTest, ViewReleasedBeforeThePlayer)
{
    ui::VideoPlayer player(kClip);
    auto* page = new ui::View({0, 0, 320, 200});
    window()->addSubview(page);
    page->addSubview(player.view());
    player.play();
    page->removeFromSuperview();
    ui::test::processEvents();
    EXPECT_TRUE(ui::test::waitUntil([&] { return !finished_.isEmpty(); }));
    player.stop();
    EXPECT_EQ(ui::VideoPlayer::players(), QList<ui::VideoPlayer*>{&player});
}

TEST_F(VideoPlayerTest, WithTheBackendOffNothingIsDecoded)
{
    ui::VideoPlayer::setMediaBackendEnabled(false);
    ui::VideoPlayer player(kClip);
    player.play();
    EXPECT_FALSE(player.hasMedia());
    EXPECT_TRUE(player.isPlaying());
    ui::VideoPlayer::setMediaBackendEnabled(true);
}

// A pipeline that stops giving frames while the player plays (here paused behind the player's
// back) is replaced at the next check on the scheduler's clock, and the video moves again.
TEST_F(VideoPlayerTest, StalledPlaybackIsRestarted)
{
    ui::VideoPlayer player(kClip);
    showOnWindow(player);
    player.play();
    ASSERT_TRUE(ui::test::waitUntil([&] { return player.frameCount() > 0; }));

    QObject* backend = mediaObject(player);
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(backend, "pause"));
    ui::test::processEvents();
    const int frozen = player.frameCount();
    ui::test::advance(2000);
    ui::test::advance(2000);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(ui::test::waitUntil([&] { return player.frameCount() > frozen; }));

    // A stopped player is left alone by the checks.
    player.stop();
    ui::test::processEvents();
    QPointer<QObject> kept = mediaObject(player);
    ui::test::advance(4000);
    ui::test::advance(4000);
    EXPECT_EQ(mediaObject(player), kept.data());
    EXPECT_FALSE(player.isPlaying());
}

// On a busy machine showing a frame can take longer than the media framework waits for its
// handover of the frame (it then stops the stream with an error). The clip still plays
// through to its end, without any check having to step in (the clock stands still).
TEST_F(VideoPlayerTest, FramesShownSlowlyKeepTheStreamGoing)
{
    ui::VideoPlayerPrivate::setFrameWork(400);
    ui::VideoPlayer player(kClip);
    showOnWindow(player);
    player.play();
    const bool ended = ui::test::waitUntil([&] { return !finished_.isEmpty(); });
    ui::VideoPlayerPrivate::setFrameWork(0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(player.hasMedia());
    EXPECT_GT(player.frameCount(), 1);
}

// A stream that breaks after the clip has given frames is not a bad file: the next check puts
// a fresh backend in, also when that one loads for longer than a check on a busy machine (no
// check replaces a loading backend, and the new one gets a whole interval from its start).
TEST_F(VideoPlayerTest, ABrokenStreamIsRestartedAlsoWhenTheRestartLoadsSlowly)
{
    BusyMachine machine(false);
    ui::VideoPlayer player(kClip);
    window()->addSubview(player.view());
    player.play();
    ASSERT_TRUE(ui::test::waitUntil([&] { return player.frameCount() > 0; }));
    machine.latest()->breakStream();
    ui::test::processEvents();
    const int frozen = player.frameCount();

    machine.setHolding(true);
    ui::test::advance(2000);
    ASSERT_EQ(machine.made(), 2);
    for (int check = 0; check < 3; ++check)
        ui::test::advance(2000);
    EXPECT_EQ(machine.made(), 2);

    machine.latest()->release();
    ASSERT_TRUE(ui::test::waitUntil([&] { return player.frameCount() > frozen + 10; }));
    ui::test::advance(2000);
    EXPECT_EQ(machine.made(), 2);
    EXPECT_TRUE(player.isPlaying());
}

// A tap on the picture starts a clip that stands (its stream broke, or it was stopped) at once;
// a tap on a moving clip changes nothing.
TEST_F(VideoPlayerTest, ATapOnThePictureStartsAClipThatStands)
{
    BusyMachine machine(false);
    ui::VideoPlayer player(kClip);
    ui::View* view = showOnWindow(player);
    player.play();
    ASSERT_TRUE(ui::test::waitUntil([&] { return player.frameCount() > 0; }));
    ui::test::tap(view);
    EXPECT_EQ(machine.made(), 1);

    machine.latest()->breakStream();
    ui::test::processEvents();
    const int frozen = player.frameCount();
    ui::test::tap(view);
    EXPECT_EQ(machine.made(), 2);
    EXPECT_TRUE(ui::test::waitUntil([&] { return player.frameCount() > frozen + 10; }));

    player.stop();
    const int plays = player.playCount();
    ui::test::tap(view);
    EXPECT_EQ(player.playCount(), plays + 1);
    EXPECT_TRUE(player.isPlaying());
}
