// What every screen gets from the base screen: the back action, the short-screen rule, the
// tip alert and opening a screen from the storyboard.
#include "app/KTSuperViewController.h"
#include "core/Messages.h"
#include "core/ServiceConfig.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "support/Harness.h"
#include "theory/Subject1SucViewController.h"

#include <QPointer>
#include <optional>

using namespace ui;

namespace {

constexpr int kOtherTag = 19911023;

// How the last TagScreen left the screen (it may be released right after).
std::optional<bool> lastLeftAnimated;

// A screen that dispatches its buttons by tag, as the form screens do, and notes how it left.
class TagScreen : public KTSuperViewController, public AlertViewDelegate {
public:
    void loadView() override
    {
        auto* v = new View(Screen::main().bounds());
        for (int tag : {kBackTag, kOtherTag}) {
            auto* button = new Button(Rect{tag == kBackTag ? 0.f : 100.f, 20, 50, 44});
            button->setTag(tag);
            button->clickWithEvent(ControlEvent::TouchUpInside, [this, button] { buttonClicked(button); });
            v->addSubview(button);
        }
        setView(v);
    }
    void buttonClicked(View* sender)
    {
        if (!popOnBackButton(sender))
            ++otherPresses;
    }
    void viewWillDisappear(bool animated) override
    {
        KTSuperViewController::viewWillDisappear(animated);
        lastLeftAnimated = animated;
    }
    void clickedButtonAtIndex(AlertView* alert, int index) override { pressed.append({alert ? alert->tag() : 0, index}); }

    int otherPresses = 0;
    QList<std::pair<int, int>> pressed;  // tag, button index
};

class BaseScreenTest : public test::AppTest {
protected:
    // A navigation stack of a bottom screen and `top` above it.
    NavigationController* stackWith(ViewController* top)
    {
        bottom_ = new TagScreen();
        auto* nav = new NavigationController(bottom_);
        showRoot(nav);
        nav->pushViewController(top, false);
        test::processEvents();
        return nav;
    }
    TagScreen* bottom_ = nullptr;
};

TEST_F(BaseScreenTest, TheBackButtonPopsTheScreenAnimatedOtherButtonsDoNot)
{
    auto* top = new TagScreen();
    NavigationController* nav = stackWith(top);

    test::tapTag(top->view(), kOtherTag);
    EXPECT_EQ(nav->topViewController(), top);
    EXPECT_EQ(top->otherPresses, 1);

    lastLeftAnimated.reset();
    test::tapTag(top->view(), KTSuperViewController::kBackTag);
    EXPECT_EQ(nav->topViewController(), bottom_);
    EXPECT_EQ(lastLeftAnimated, std::optional<bool>(true));
}

// The scenes name the back button's action "backClicked" or "backBtnClick": the base runs
// the back action for either, and a screen that goes back elsewhere overrides that action.
TEST_F(BaseScreenTest, EitherSceneNameOfTheBackActionPopsTheScreen)
{
    for (const char* name : {"backClicked", "backBtnClick"}) {
        SCOPED_TRACE(name);
        auto* top = new TagScreen();
        NavigationController* nav = stackWith(top);
        lastLeftAnimated.reset();
        EXPECT_TRUE(top->performAction(QString::fromLatin1(name), nullptr));
        EXPECT_EQ(nav->topViewController(), bottom_);
        EXPECT_EQ(lastLeftAnimated, std::optional<bool>(true));
    }
}

TEST_F(BaseScreenTest, SceneBackActionPopsAndABackActionWithoutAStackIsHarmless)
{
    Storyboard* storyboard = Storyboard::storyboardWithName(QStringLiteral("Main"));
    ASSERT_NE(storyboard, nullptr);
    // A page whose scene's back button runs the base screen's "backClicked". It asks the
    // service for its rows as it loads, and the overlay's mask takes every tap until the
    // request has ended: nobody listens, so it fails, and its message goes.
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(test::closedPort()));
    struct ResetAddress {
        ~ResetAddress() { ServiceConfig::resetBaseURL(); }
    } resetAddress;
    ViewController* page = storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("KTLearnOrderViewController"));
    ASSERT_NE(qobject_cast<KTSuperViewController*>(page), nullptr);
    NavigationController* nav = stackWith(page);
    ASSERT_TRUE(test::waitForIdle());
    test::advance(5000);
    test::tapTag(page->view(), KTSuperViewController::kBackTag);
    EXPECT_EQ(nav->topViewController(), bottom_);

    // The root of no stack stays where it is.
    auto* alone = new TagScreen();
    showRoot(alone);
    test::tapTag(alone->view(), KTSuperViewController::kBackTag);
    EXPECT_EQ(window()->rootViewController(), alone);
    EXPECT_FALSE(alone->popOnBackButton(nullptr));
}

// The screen is made from the storyboard, prepared before its view loads, and pushed over
// the opener, animated; by its identifier too. What cannot be pushed is never shown.
TEST_F(BaseScreenTest, PushScreenPreparesTheStoryboardScreenAndPushesIt)
{
    auto* top = new TagScreen();
    NavigationController* nav = stackWith(top);
    std::optional<bool> loadedWhenPrepared;
    lastLeftAnimated.reset();
    Subject1SucViewController* result = top->pushScreen<Subject1SucViewController>([&](Subject1SucViewController& made) {
        loadedWhenPrepared = made.isViewLoaded();
        made.setShowPoint(93);
    });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(loadedWhenPrepared, std::optional<bool>(false));
    test::processEvents();
    EXPECT_EQ(nav->topViewController(), result);
    EXPECT_EQ(lastLeftAnimated, std::optional<bool>(true));
    auto* point = result->outlet<Label>(QStringLiteral("sucPointLab"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->text(), QStringLiteral("93"));

    ViewController* named = result->pushScreen(QStringLiteral("Subject1SucViewController"));
    EXPECT_NE(qobject_cast<Subject1SucViewController*>(named), nullptr);
    EXPECT_EQ(nav->topViewController(), named);
    EXPECT_EQ(top->pushScreen(QStringLiteral("NoSuchScreen")), nullptr);
    EXPECT_EQ(nav->topViewController(), named);
}

// Without a navigation stack the screen made and prepared is released, the way a stack lets
// a screen go (once control is back in the event loop), and never reaches the window.
TEST_F(BaseScreenTest, PushScreenWithoutAStackReleasesTheScreenItMade)
{
    auto* alone = new TagScreen();
    showRoot(alone);
    QPointer<Subject1SucViewController> made;
    EXPECT_EQ(alone->pushScreen<Subject1SucViewController>([&](Subject1SucViewController& screen) { made = &screen; }),
              nullptr);
    ASSERT_FALSE(made.isNull()) << "the screen was not made and prepared";
    test::processEvents();
    EXPECT_TRUE(made.isNull()) << "the screen made outlives the call";
    EXPECT_EQ(window()->rootViewController(), alone);

    ViewController* named = alone->pushScreen(QStringLiteral("Subject1SucViewController"));
    EXPECT_EQ(named, nullptr);
    EXPECT_EQ(window()->rootViewController(), alone);
}

TEST(BaseScreenShortScreen, BelowFiveHundredPointsTheFootPicturesMoveAndViewsStretch)
{
    const struct {
        float height;
        bool isShort;
    } cases[] = {{568, false}, {667, false}, {500, false}, {499.5f, true}, {480, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Screen::main().setSize(Size{320, c.height});
        EXPECT_EQ(KTSuperViewController::isShortScreen(), c.isShort);

        View picture(Rect{10, 478, 300, 90});
        KTSuperViewController::moveToFoot(&picture);
        EXPECT_EQ(picture.frame(), (Rect{10, c.height - 90, 300, 90}));

        View table(Rect{0, 64, 320, 504});
        KTSuperViewController::stretchToFoot(&table);
        EXPECT_EQ(table.frame(), (Rect{0, 64, 320, c.height - 64}));
    }
    KTSuperViewController::moveToFoot(nullptr);
    KTSuperViewController::stretchToFoot(nullptr);
    Screen::main().reset();
}

TEST_F(BaseScreenTest, TheTipAlertHasItsTitleOneButtonTheTagAndTheScreenAsDelegate)
{
    auto* screen = new TagScreen();
    showRoot(screen);
    AlertView* alert = screen->showTipAlert(QStringLiteral("您的账号为:7"), 19951023);
    ASSERT_EQ(test::topAlert(), alert);
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("您的账号为:7"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
    EXPECT_EQ(alert->tag(), 19951023);
    test::screenshot(window(), QStringLiteral("base_screen_tip_alert"));

    test::pressAlertButton(QStringLiteral("确定"));
    EXPECT_EQ(screen->pressed, (QList<std::pair<int, int>>{{19951023, 0}}));
    EXPECT_EQ(test::topAlert(), nullptr);

    // Outside a screen: the same alert, with the delegate given (none here).
    AlertView* bare = Messages::showTipAlert(QStringLiteral("m"), 19951022, nullptr);
    EXPECT_EQ(bare->title(), Messages::kTipTitle);
    EXPECT_EQ(bare->delegate(), nullptr);
    test::pressAlertButton(Messages::kTipButton);
    EXPECT_EQ(screen->pressed.size(), 1);
}

}  // namespace
