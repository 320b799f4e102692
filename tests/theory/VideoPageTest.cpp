// Videos on subject-four pages: a deferred start, a loop while the page is shown, and
// silence once the page is replaced, covered or left.
#include "platform/system/NotificationCenter.h"
#include "theory/Subject4ExamViewController.h"
#include "theory/Subject4PraViewController.h"
#include "theory/TheoryScreens.h"

#include <QPointer>

using namespace theorytest;

namespace {

S4Row videoQuestion(const QString& title)
{
    return {"0", "2", title, "clip", {"甲", "乙", "丙", "丁"}, "A", "解释"};
}

S4Row plainQuestion(const QString& title)
{
    return {"1", "0", title, QString(), {}, "A", "解释"};
}

}  // namespace

// The video starts 0.1 s after its page is drawn, plays again whenever it ends, and is
// released with its page when the next question has none.
TEST_F(TheoryScreenTest, VideoStartsLaterAndLoopsWhileItsPageIsShown)
{
    useSubject4({videoQuestion("有视频"), plainQuestion("无视频")});
    auto* screen = open<Subject4PraViewController>();
    QPointer<ui::VideoPlayer> player = screen->currentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playCount(), 0);
    ui::test::advance(50);
    EXPECT_EQ(player->playCount(), 0);
    ui::test::advance(60);
    EXPECT_EQ(player->playCount(), 1);
    EXPECT_TRUE(player->isPlaying());

    for (int loop = 2; loop <= 3; ++loop) {
        player->playbackDidFinish();
        EXPECT_EQ(player->playCount(), loop);
        EXPECT_TRUE(player->isPlaying());
    }

    tapOption(screen, 0);
    next(screen);
    EXPECT_EQ(questionText(screen), "无视频");
    EXPECT_TRUE(player.isNull());
    EXPECT_EQ(screen->currentPlayer(), nullptr);
    EXPECT_TRUE(ui::VideoPlayer::players().isEmpty());
    EXPECT_EQ(ui::NotificationCenter::defaultCenter().observerCount(
                  ui::VideoPlayer::playbackDidFinishNotification()),
              0);
    ui::test::advance(500);
    EXPECT_TRUE(ui::VideoPlayer::players().isEmpty());
}

// One video question after another: each page plays only its own video.
TEST_F(TheoryScreenTest, EachVideoPageHasItsOwnPlayer)
{
    useSubject4({videoQuestion("一"), videoQuestion("二")});
    auto* screen = open<Subject4PraViewController>();
    QPointer<ui::VideoPlayer> first = screen->currentPlayer();
    tapOption(screen, 0);
    next(screen);  // before the first video even started
    ui::VideoPlayer* second = screen->currentPlayer();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(ui::VideoPlayer::players(), QList<ui::VideoPlayer*>{second});
    ui::test::advance(100);
    EXPECT_EQ(second->playCount(), 1);
}

// The result screen covers the exam: the video stops, a late end notice doesn't start it
// again, and a start still pending when the page was covered never runs.
TEST_F(TheoryScreenTest, VideoFallsSilentUnderTheResult)
{
    useSubject4({videoQuestion("一"), videoQuestion("二")});
    auto* exam = open<Subject4ExamViewController>();
    ui::test::advance(100);
    tapOption(exam, 0);
    next(exam);
    // The second video is drawn and covered at once, before its start is due.
    ui::VideoPlayer* last = exam->currentPlayer();
    ASSERT_NE(last, nullptr);
    tapOption(exam, 0);
    next(exam);
    ASSERT_NE(navigation()->topViewController(), exam);
    ui::test::advance(200);
    EXPECT_EQ(last->playCount(), 0);
    EXPECT_FALSE(last->isPlaying());

    // Covered while playing.
    navigation()->popViewController(false);
    navigation()->popViewController(false);
    ui::test::processEvents();
    exam = open<Subject4ExamViewController>();
    ui::test::advance(100);
    tapOption(exam, 0);
    next(exam);
    ui::test::advance(100);
    ui::VideoPlayer* playing = exam->currentPlayer();
    ASSERT_TRUE(playing->isPlaying());
    tapOption(exam, 0);
    next(exam);
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_GE(playing->stopCount(), 1);
    const int plays = playing->playCount();
    playing->playbackDidFinish();
    ui::test::advance(500);
    EXPECT_EQ(playing->playCount(), plays);
    EXPECT_FALSE(playing->isPlaying());
}

// Leaving stops the video at once; the screen and its player are released and a start
// still pending never runs.
TEST_F(TheoryScreenTest, LeavingStopsTheVideoAndCancelsItsStart)
{
    useSubject4({videoQuestion("一")});
    auto* screen = open<Subject4PraViewController>();
    ui::test::advance(100);
    QPointer<ui::VideoPlayer> player = screen->currentPlayer();
    ASSERT_TRUE(player->isPlaying());
    navigation()->popViewController(false);
    EXPECT_FALSE(player->isPlaying());
    ui::test::processEvents();
    EXPECT_TRUE(player.isNull());

    QPointer<Subject4PraViewController> again = open<Subject4PraViewController>();
    back(again);  // with its start still pending
    EXPECT_TRUE(again.isNull());
    ui::test::advance(500);
    EXPECT_TRUE(ui::VideoPlayer::players().isEmpty());
}

// Left mid-play for another screen and come back to: the page's clip plays on, also when the
// page was covered before its start fell due.
TEST_F(TheoryScreenTest, AClipLeftMidPlayPlaysAgainWhenThePageIsBack)
{
    useSubject4({videoQuestion("一")});
    auto* screen = open<Subject4PraViewController>();
    ui::VideoPlayer* player = screen->currentPlayer();
    ui::test::advance(100);
    ASSERT_TRUE(player->isPlaying());

    navigation()->pushViewController(new ui::ViewController(), false);
    EXPECT_FALSE(player->isPlaying());
    ui::test::advance(500);
    navigation()->popViewController(false);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->playCount(), 2);

    // Covered before the start: it plays once the page is back, not before.
    back(screen);
    ui::test::processEvents();
    auto* again = open<Subject4PraViewController>();
    ui::VideoPlayer* late = again->currentPlayer();
    navigation()->pushViewController(new ui::ViewController(), false);
    ui::test::advance(200);
    EXPECT_EQ(late->playCount(), 0);
    navigation()->popViewController(false);
    EXPECT_TRUE(late->isPlaying());
}

// The same with the clip decoded: after the page comes back its frames move on, through the
// clip's end and into the next round.
TEST_F(TheoryScreenTest, AClipLeftMidPlayMovesOnWhenThePageIsBack)
{
    ui::VideoPlayer::setMediaBackendEnabled(true);
    useSubject4({{"0", "2", "视频题", "s4_video_lane_change", {"甲", "乙", "丙", "丁"}, "A", "解释"}});
    auto* screen = open<Subject4PraViewController>();
    ui::VideoPlayer* player = screen->currentPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->hasMedia());
    ui::test::advance(100);
    ASSERT_TRUE(ui::test::waitUntil([&] { return player->frameCount() > 0; }));

    navigation()->pushViewController(new ui::ViewController(), false);
    ui::test::processEvents();
    navigation()->popViewController(false);
    const int back = player->frameCount();
    EXPECT_TRUE(ui::test::waitUntil([&] { return player->frameCount() > back; }));
    // Through its end: the page plays it again and the frames keep coming.
    ASSERT_TRUE(ui::test::waitUntil([&] { return player->playCount() >= 3; }));
    const int looped = player->frameCount();
    EXPECT_TRUE(ui::test::waitUntil([&] { return player->frameCount() > looped; }));
    EXPECT_TRUE(player->isPlaying());
}
