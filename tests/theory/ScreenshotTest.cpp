// Pictures of the theory screens at 320 x 568, to look at (build/test-output/screenshots).
#include "platform/data/Bundle.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/Label.h"
#include "theory/Subject1PraViewController.h"
#include "theory/Subject1SucViewController.h"
#include "theory/Subject4ExamViewController.h"
#include "theory/Subject4PraViewController.h"
#include "theory/TheoryScreens.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

using namespace theorytest;

namespace {

class TheoryScreenshotTest : public TheoryScreenTest {
protected:
    void SetUp() override
    {
        TheoryScreenTest::SetUp();
        roots_ = ui::Bundle::main().searchRoots();
        // The question media of these pictures: a sign drawn here and a short road clip.
        drawSpeedLimitSign(media_.filePath("s1_speed_limit_40.png"));
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/road.mp4"),
                    media_.filePath("s4_road_overtake.mp4"));
        ui::Bundle::main().setSearchRoots(QStringList(roots_) << media_.path());
    }
    void TearDown() override
    {
        ui::Bundle::main().setSearchRoots(roots_);
        TheoryScreenTest::TearDown();
    }
    static void drawSpeedLimitSign(const QString& path)
    {
        QPixmap pixmap(160, 160);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#D7261E"));
        painter.drawEllipse(QRectF(4, 4, 152, 152));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(22, 22, 116, 116));
        QFont font = painter.font();
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, 160, 160), Qt::AlignCenter, QStringLiteral("40"));
        painter.end();
        pixmap.save(path);
    }
    Subject1SucViewController* showResult(unsigned pageType, int point)
    {
        auto* screen = qobject_cast<Subject1SucViewController*>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "Subject1SucViewController"));
        if (!screen) {
            ADD_FAILURE() << "no result screen";
            return nullptr;
        }
        screen->setPageType(pageType);
        screen->setShowPoint(point);
        ensureStack();
        navigation()->pushViewController(screen, false);
        ui::test::processEvents();
        return screen;
    }
    // The result's title, whether it shows the pass or the fail view, and the points shown.
    static QStringList resultShown(Subject1SucViewController* screen)
    {
        const bool passed = !screen->outlet("sucView")->hidden();
        const bool failed = !screen->outlet("failView")->hidden();
        const QString view = passed == failed ? QStringLiteral("both or neither") : passed ? "pass" : "fail";
        return {screen->outlet<ui::Label>("titleLab")->text(), view,
                screen->outlet<ui::Label>(passed ? "sucPointLab" : "failPointLab")->text()};
    }

    QTemporaryDir media_;
    QStringList roots_;
};

}  // namespace

TEST_F(TheoryScreenshotTest, SubjectOnePictureQuestion)
{
    useSubject1({{"1", "如图所示，这个标志是何含义？", "s1_speed_limit_40",
                  {"限制最高速度为每小时40公里", "限制最低速度为每小时40公里", "解除最高速度限制",
                   "建议行驶速度为每小时40公里"},
                  "A"}});
    auto* screen = open<Subject1PraViewController>();
    tapOption(screen, 0);
    ASSERT_EQ(verdict(screen), "right");
    const QString path = ui::test::screenshot(window(), "theory_subject1_picture");
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(TheoryScreenshotTest, SubjectFourVideoQuestion)
{
    ui::VideoPlayer::setMediaBackendEnabled(true);
    useSubject4({{"0", "2", "如视频所示，驾驶机动车遇到前方车辆变道时，应当怎样做？", "s4_road_overtake",
                  {"减速让行，保持安全距离", "鸣喇叭示意后加速超越", "紧跟前车行驶", "向左变道绕行"},
                  "A", "前车变道时应减速让行，与其保持安全距离，不得强行超越。"}});
    auto* screen = open<Subject4PraViewController>();
    ui::test::advance(100);
    ui::VideoPlayer* player = screen->currentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(ui::test::waitUntil([&] { return player->hasVideoFrame(); }));
    ui::test::screenshot(window(), "theory_subject4_video");
}

TEST_F(TheoryScreenshotTest, MultipleChoiceAfterAWrongAnswer)
{
    useSubject4({{"2", "0", "机动车在高速公路上发生故障时，以下做法正确的是？", QString(),
                  {"开启危险报警闪光灯", "车上人员迅速转移到右侧路肩上或者应急车道内",
                   "在车后方150米以外设置警告标志", "在行车道上等待救援"},
                  "ABC",
                  "机动车在高速公路上发生故障，应开启危险报警闪光灯，在来车方向150米以外设置警告标志，"
                  "车上人员迅速转移到右侧路肩上或应急车道内，并迅速报警。"}});
    auto* exam = open<Subject4ExamViewController>();
    tapOption(exam, 0);
    tapOption(exam, 3);
    confirm(exam);
    ASSERT_EQ(verdict(exam), "wrong");
    ASSERT_TRUE(shown(exam, Page::ExplanationTag));
    ui::test::screenshot(window(), "theory_subject4_multiple_wrong");
}

TEST_F(TheoryScreenshotTest, ResultScreens)
{
    Subject1SucViewController* pass = showResult(0, 92);
    ASSERT_NE(pass, nullptr);
    ui::test::screenshot(window(), "theory_result_pass_subject1");
    EXPECT_EQ(resultShown(pass), (QStringList{"科一模拟考试结果", "pass", "92"}));
    Subject1SucViewController* fail = showResult(1, 76);
    ASSERT_NE(fail, nullptr);
    ui::test::screenshot(window(), "theory_result_fail_subject4");
    EXPECT_EQ(resultShown(fail), (QStringList{"科四模拟考试结果", "fail", "76"}));
}
