// The welcome pages of the first launch and the base screen's status-bar strip.
#include "app/KTSuperViewController.h"
#include "app/KTWelcomeViewController.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/IntroPagesView.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/StatusBar.h"
#include "platform/scenes/Storyboard.h"
#include "platform/navigation/Window.h"
#include "support/Harness.h"

#include <QImage>

using namespace ui;
using ui::test::advance;

namespace {

constexpr int kFadeMs = int(IntroPagesView::kFadeOutDuration * 1000);

class WelcomeTest : public test::AppTest {
protected:
    KTWelcomeViewController* showWelcome()
    {
        auto* welcome = new KTWelcomeViewController();
        welcome->setHandleWelcome([this] { ++finished_; });
        showRoot(welcome);
        advance(200);  // the pages fade in
        return welcome;
    }
    int finished_ = 0;
};

TEST_F(WelcomeTest, ShowsTheThreeWelcomePicturesFullScreenInOrder)
{
    KTWelcomeViewController* welcome = showWelcome();
    IntroPagesView* intro = welcome->introView();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->frame(), welcome->view()->bounds());
    EXPECT_EQ(intro->delegate(), welcome);
    EXPECT_FLOAT_EQ(intro->alpha(), 1.0f);
    ASSERT_EQ(intro->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Image image = intro->pageViewAtIndex(i)->image();
        EXPECT_FALSE(image.isNull()) << "picture " << i + 1 << " is missing";
        EXPECT_EQ(image.name(), QStringLiteral("Z_Welcome_Image%1").arg(i + 1));
    }
    // The buttons carry the welcome screen's own texts.
    EXPECT_EQ(intro->skipButton()->currentTitle(), QStringLiteral("跳过"));
    EXPECT_EQ(intro->enterButton()->currentTitle(), QStringLiteral("立即体验"));
    // The status bar is drawn over the pictures, in light text.
    StatusBar* bar = StatusBar::of(Window::keyWindow());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isLight());
}

TEST_F(WelcomeTest, TappingThroughThePagesFinishesOnceAfterTheLastPage)
{
    KTWelcomeViewController* welcome = showWelcome();
    QPointer<IntroPagesView> intro = welcome->introView();
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(intro->currentPageIndex(), page);
        EXPECT_EQ(intro->enterButton()->hidden(), page != 2);
        test::screenshot(window(), QStringLiteral("startup_welcome_%1").arg(page + 1));
        test::tapAt(window(), Point{160, 300});
        EXPECT_EQ(finished_, 0) << "finished before the pages were gone through";
    }
    advance(kFadeMs);
    EXPECT_EQ(finished_, 1);
    test::processEvents();
    EXPECT_TRUE(intro.isNull()) << "the pages' view stays after finishing";

    // Nothing more comes, whatever the user does now.
    test::tapAt(window(), Point{160, 300});
    advance(kFadeMs);
    EXPECT_EQ(finished_, 1);
}

TEST_F(WelcomeTest, SwipesPageBothWaysAndTheSkipOrEnterButtonFinishes)
{
    KTWelcomeViewController* welcome = showWelcome();
    IntroPagesView* intro = welcome->introView();
    View* root = welcome->view();

    test::dragTap(root, -120, 0);  // to the left: next page
    EXPECT_EQ(intro->currentPageIndex(), 1);
    test::dragTap(root, 120, 0);  // to the right: back
    EXPECT_EQ(intro->currentPageIndex(), 0);
    test::dragTap(root, 120, 0);  // nothing before the first page
    EXPECT_EQ(intro->currentPageIndex(), 0);
    EXPECT_EQ(finished_, 0);

    test::tap(intro->skipButton());
    advance(kFadeMs);
    EXPECT_EQ(finished_, 1);

    // The enter button of the last page finishes as well.
    finished_ = 0;
    KTWelcomeViewController* again = showWelcome();
    again->introView()->scrollToPageForIndex(2);
    test::tap(again->introView()->enterButton());
    advance(kFadeMs);
    EXPECT_EQ(finished_, 1);
}

TEST_F(WelcomeTest, FinishingWithoutAHandlerIsHarmless)
{
    auto* welcome = new KTWelcomeViewController();
    showRoot(welcome);
    advance(200);
    test::tap(welcome->introView()->skipButton());
    advance(kFadeMs);
    test::processEvents();
    EXPECT_EQ(welcome->introView(), nullptr);
}

// A screen whose own view puts a red bar across the top, as a scene would, and adds a view
// of its own after the base load.
class TopBarScreen : public KTSuperViewController {
public:
    void loadView() override
    {
        auto* v = new View(Screen::main().bounds());
        v->setBackgroundColor(Qt::white);
        auto* bar = new View(Rect{0, 0, Screen::main().bounds().width, 64});
        bar->setBackgroundColor(Qt::red);
        v->addSubview(bar);
        setView(v);
    }
    void viewDidLoad() override
    {
        KTSuperViewController::viewDidLoad();
        auto* own = new View(Rect{100, 10, 20, 20});
        own->setBackgroundColor(Qt::green);
        view()->addSubview(own);
    }
};

TEST(BaseScreen, BlackStripLiesOverTheSceneAcrossTheScreenWidth)
{
    for (float width : {320.0f, 375.0f}) {
        SCOPED_TRACE(width);
        Screen::main().setSize(Size{width, 568});
        Window window;
        window.makeKeyAndVisible();
        auto* screen = new TopBarScreen();
        window.setRootViewController(screen);
        test::processEvents();

        const QImage shot = window.grab().toImage();
        EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::black)) << "strip not on top at the left";
        EXPECT_EQ(shot.pixelColor(int(width) - 5, 19), QColor(Qt::black)) << "strip not full width";
        EXPECT_EQ(shot.pixelColor(5, 21), QColor(Qt::red)) << "strip taller than 20 points";
        EXPECT_EQ(shot.pixelColor(110, 15), QColor(Qt::green)) << "the screen's own view is under the strip";
        // The status bar's light text is drawn on the strip: white pixels where it stood
        // black before.
        int white = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < int(width); ++x)
                white += shot.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        EXPECT_GT(white, 40);
        if (width == 320.0f)
            test::screenshot(&window, QStringLiteral("startup_base_screen"));
    }
    Screen::main().reset();
}

TEST(MainStoryboard, InitialScreenIsANavigationStackHoldingTheRootScreen)
{
    Storyboard* storyboard = Storyboard::storyboardWithName(QStringLiteral("Main"));
    ASSERT_NE(storyboard, nullptr) << Storyboard::lastError().toStdString();
    std::unique_ptr<ViewController> initial(storyboard->instantiateInitialViewController());
    auto* nav = qobject_cast<NavigationController*>(initial.get());
    ASSERT_NE(nav, nullptr) << Storyboard::lastError().toStdString();
    ASSERT_NE(nav->topViewController(), nullptr);
    EXPECT_EQ(nav->topViewController()->storyboardIdentifier(), QStringLiteral("KTRootViewController"));
    EXPECT_NE(qobject_cast<KTSuperViewController*>(nav->topViewController()), nullptr);
}

}  // namespace
