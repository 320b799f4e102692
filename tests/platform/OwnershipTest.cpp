// Who owns a view and when it goes: detaching and moving views, a screen releasing its view
// with everything detached from it, QWidget's own hidden and enabled state, and the weak
// references that delegates and pending work hold.
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/StatusBar.h"
#include "platform/navigation/Window.h"
#include "platform/system/Scheduler.h"
#include "platform/system/WeakRef.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/CustomAlertView.h"
#include "platform/views/Label.h"
#include "support/Harness.h"
#include "platform/views/CustomAlertViewPrivate.h"
#include "platform/views/AlertViewPrivate.h"

#include <QImage>
#include <QPointer>
#include <memory>

using namespace ui;
using namespace ui::test;

namespace {

// Painted on the button so that colourAt can tell whether the button is drawn at a given point by
// comparing one pixel against this colour.
const QColor kButtonColour(200, 30, 30);

// The colour the window shows at a point, as the user sees it.
QColor colourAt(Window* window, Point point)
{
    // Renders the whole window into an image and reads one pixel, truncating the point's
    // coordinates to integers.
    return window->grab().toImage().pixelColor(int(point.x), int(point.y));
}

// A screen with two panels side by side; a red button starts in the left panel.
class PanelsScreen : public ViewController {
public:
    // Lays out the left panel over x 0 to 160 and the right panel over x 160 to 320, both over y
    // 100 to 300; the button sits at (20, 20) inside the left panel.
    void viewDidLoad() override
    {
        left = new View(Rect{0, 100, 160, 200});
        right = new View(Rect{160, 100, 160, 200});
        view()->addSubview(left);
        view()->addSubview(right);
        button = new Button(Rect{20, 20, 100, 60});
        button->setBackgroundColor(kButtonColour);
        // The lambda captures the screen, so taps counts each TouchUpInside for as long as the
        // screen lives.
        button->addTarget(nullptr, [this](Control*) { ++taps; }, ControlEvent::TouchUpInside);
        left->addSubview(button);
    }
    View* left = nullptr;
    View* right = nullptr;
    Button* button = nullptr;
    int taps = 0;
};

// Also derives from QObject, so a WeakRef to it can notice its deletion; PlainListener below has
// no QObject side to watch.
class Listener : public QObject, public AlertViewDelegate {
public:
    void clickedButtonAtIndex(AlertView*, int index) override { presses << index; }
    QList<int> presses;
};

class PlainListener : public AlertViewDelegate {
public:
    void clickedButtonAtIndex(AlertView*, int index) override { presses << index; }
    QList<int> presses;
};

}  // namespace

class OwnershipTest : public AppTest {};

TEST_F(OwnershipTest, ViewMovedToAnotherSuperviewKeepsDrawingAndTakingTaps)
{
    auto* screen = new PanelsScreen();
    showRoot(screen);
    QPointer<Button> button = screen->button;
    // The hidden child checks that a move carries the subtree's own hidden state along unchanged.
    auto* hiddenChild = new Label(Rect{0, 0, 10, 10});
    hiddenChild->setHidden(true);
    button->addSubview(hiddenChild);
    // The button is 100 by 60 at (20, 20) in a panel that starts at y 100, so its centre is x 20 +
    // 50 = 70 and y 100 + 20 + 30 = 150.
    const Point oldCentre{20 + 50, 100 + 20 + 30};
    // The same spot inside the right panel is shifted by that panel's x of 160, giving (230, 150).
    const Point newCentre{160 + 20 + 50, 100 + 20 + 30};
    EXPECT_EQ(colourAt(window(), oldCentre), kButtonColour);

    button->removeFromSuperview();
    // Runs any deferred deletion before the QPointer check, so a null pointer here would show that
    // detaching had destroyed the view.
    processEvents();
    ASSERT_FALSE(button.isNull()) << "a detached view is not destroyed";
    EXPECT_EQ(button->superview(), nullptr);
    EXPECT_FALSE(button->hidden()) << "detaching is not hiding";
    EXPECT_NE(colourAt(window(), oldCentre), kButtonColour);
    // Nothing is drawn at the old place any more, so a tap there reaches no button and taps stays
    // 0.
    tapAt(window(), oldCentre);
    EXPECT_EQ(screen->taps, 0);

    screen->right->addSubview(button);
    processEvents();
    EXPECT_EQ(button->superview(), screen->right);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(colourAt(window(), newCentre), kButtonColour);
    EXPECT_EQ(hiddenChild->superview(), button.data());
    EXPECT_TRUE(hiddenChild->hidden()) << "the subtree moves as it was";
    tapAt(window(), newCentre);
    EXPECT_EQ(screen->taps, 1);
    screenshot(window(), "platform-view-moved");

    // Moved straight from one superview to another, without a detour.
    screen->left->addSubview(button);
    // No processEvents runs before this tap, so the move back must take effect at once for the tap
    // to land.
    tapAt(window(), oldCentre);
    EXPECT_EQ(screen->taps, 2);
}

TEST_F(OwnershipTest, ReleasedScreenTakesItsDetachedViewsWithIt)
{
    auto* nav = new NavigationController(new ViewController());
    showRoot(nav);
    // survivorHome lives on the root screen, which stays after the pop and so gives a detached
    // view somewhere lasting to go.
    auto* survivorHome = new View(Rect{0, 0, 320, 100});
    nav->viewControllers().first()->view()->addSubview(survivorHome);

    QPointer<PanelsScreen> screen = new PanelsScreen();
    nav->pushViewController(screen, false);
    // A QPointer on the screen's view lets the test see that view destroyed after the pop.
    QPointer<View> screenView = screen->view();
    // Detached straight from the screen's view, from deep inside it, and a panel detached
    // after a view was detached from it.
    QPointer<View> panel = screen->left;
    QPointer<View> nested = new View(Rect{0, 0, 10, 10});
    screen->right->addSubview(new View(Rect{0, 0, 50, 50}));
    // nested sits two levels below the right panel, so detaching it later tests a view taken from
    // deep inside the screen.
    screen->right->subviews().first()->addSubview(nested);
    QPointer<Button> button = screen->button;
    nested->removeFromSuperview();
    button->removeFromSuperview();
    // The left panel is detached only after its button has been taken out of it.
    panel->removeFromSuperview();
    // One detached view is given a new home on the screen that stays.
    QPointer<View> moved = new Label(Rect{0, 0, 10, 10});
    screen->right->addSubview(moved);
    // moved is detached from the screen first and then added to survivorHome; the test expects it
    // to belong to its new superview afterwards.
    moved->removeFromSuperview();
    survivorHome->addSubview(moved);

    processEvents();
    ASSERT_FALSE(nested.isNull());
    ASSERT_FALSE(button.isNull());
    ASSERT_FALSE(panel.isNull()) << "the screen keeps what was detached from it";

    // The pop is not animated; the view must be hidden at once, while the deletions are only
    // checked after processEvents.
    nav->popViewController(false);
    EXPECT_TRUE(screenView->isHidden()) << "the view leaves the window at once";
    processEvents();
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(screenView.isNull());
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(nested.isNull());
    ASSERT_FALSE(moved.isNull()) << "a view added elsewhere belongs there now";
    EXPECT_EQ(moved->superview(), survivorHome);
}

TEST_F(OwnershipTest, ViewDetachedOutsideEveryScreenGoesUnlessTakenBack)
{
    // Overlays lie on the window, on no screen: nothing keeps them once they are taken off.
    QPointer<View> dropped = new View(Rect{0, 0, 100, 100});
    QPointer<View> takenBack = new View(Rect{0, 0, 100, 100});
    // Both views are added straight to the window, so no screen holds them once they are removed.
    window()->addSubview(dropped);
    window()->addSubview(takenBack);
    dropped->removeFromSuperview();
    takenBack->removeFromSuperview();
    // Adding takenBack again before events are processed keeps it alive, while dropped is gone
    // after processEvents.
    window()->addSubview(takenBack);
    processEvents();
    EXPECT_TRUE(dropped.isNull());
    ASSERT_FALSE(takenBack.isNull());
    EXPECT_TRUE(takenBack->isVisible());
}

TEST_F(OwnershipTest, CellContentAndHeldViewsAreNotKeptByTheScreen)
{
    auto* screen = new ViewController();
    showRoot(screen);
    auto* cell = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("row"));
    screen->view()->addSubview(cell);
    QPointer<View> dropped = new View(Rect{0, 0, 10, 10});
    QPointer<View> takenBack = new View(Rect{0, 0, 10, 10});
    QPointer<View> held = new View(Rect{0, 0, 10, 10});
    QPointer<View> heldOnScreen = new View(Rect{0, 0, 10, 10});
    for (View* v : {dropped.data(), takenBack.data(), held.data()})
        cell->contentView()->addSubview(v);
    screen->view()->addSubview(heldOnScreen);
    // The hold sits in a unique_ptr so that reset can end it at a chosen moment; screenHold is
    // ended by assigning nullptr.
    auto hold = std::make_unique<StrongRef<View>>(held);
    StrongRef<View> screenHold(heldOnScreen);

    // Detaches all three views from the content view; only takenBack is added back straight after.
    cell->contentView()->removeAllSubviews();
    cell->contentView()->addSubview(takenBack);
    heldOnScreen->removeFromSuperview();
    processEvents();
    EXPECT_TRUE(dropped.isNull()) << "a row's old view that nothing holds goes while its screen stays";
    ASSERT_FALSE(takenBack.isNull());
    ASSERT_FALSE(held.isNull()) << "a held view stays detached";
    ASSERT_FALSE(heldOnScreen.isNull());

    hold.reset();
    screenHold = nullptr;
    processEvents();
    EXPECT_TRUE(held.isNull()) << "the last hold ended on a detached view";
    EXPECT_TRUE(heldOnScreen.isNull()) << "a view held while detached is its holder's, not the screen's";
    // Of the three views once in the content view, only the one added back is still there.
    EXPECT_EQ(cell->contentView()->subviews(), QList<View*>{takenBack.data()});
}

TEST_F(OwnershipTest, AlertShownThroughAQWidgetPointerGoesOverTheWindow)
{
    auto* alert = new AlertView("温馨提示", "内容", nullptr, "确定");
    auto* custom = new CustomAlertView("协议", "内容", {"好"});
    // show is called through a QWidget pointer; the checks below expect each alert to be placed as
    // a subview of the window rather than shown as a top-level window.
    for (QWidget* widget : {static_cast<QWidget*>(alert), static_cast<QWidget*>(custom)})
        widget->show();
    EXPECT_EQ(alert->superview(), window());
    EXPECT_EQ(custom->superview(), window());
    EXPECT_FALSE(alert->isWindow());
    // visibleAlerts lists the alerts currently on screen, one registry for each alert class.
    EXPECT_EQ(AlertViewPrivate::visibleAlerts(), QList<AlertView*>{alert});
    EXPECT_EQ(CustomAlertViewPrivate::visibleAlerts(), QList<CustomAlertView*>{custom});

    QPointer<AlertView> closing = alert;
    alert->dismissWithClickedButtonIndex(0);
    // Showing again after the dismiss has started must not put the alert back into the visible
    // list.
    static_cast<QWidget*>(alert)->show();
    EXPECT_TRUE(AlertViewPrivate::visibleAlerts().isEmpty()) << "a closing alert does not show again";
    custom->dismiss();
    processEvents();
    // The dismissed alert is deleted only once events have been processed.
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(CustomAlertViewPrivate::visibleAlerts().isEmpty());
}

TEST_F(OwnershipTest, ReplacedRootTakesTheScreenItPresentedAlong)
{
    QPointer<ViewController> oldRoot = showRoot(new ViewController());
    QPointer<ViewController> modal = new ViewController();
    // Presented without animation; the modal screen's view goes directly onto the window, as the
    // assertion below checks.
    oldRoot->presentViewController(modal, false);
    QPointer<View> modalView = modal->view();
    ASSERT_EQ(modalView->superview(), window());

    auto* newRoot = new ViewController();
    // Replacing the root is expected to delete the old root together with the screen it presented
    // and that screen's view.
    window()->setRootViewController(newRoot);
    processEvents();
    EXPECT_TRUE(oldRoot.isNull());
    EXPECT_TRUE(modal.isNull());
    EXPECT_TRUE(modalView.isNull()) << "a screen's view goes with the screen";
    QList<View*> shown;  // the screens shown, not the window's status bar
    for (View* v : window()->subviews())
        if (v->isVisible() && v != StatusBar::of(window()))
            shown << v;
    EXPECT_EQ(shown, QList<View*>{newRoot->view()});
}

TEST_F(OwnershipTest, HiddenAndEnabledAreTheSameThroughAQWidgetPointer)
{
    auto* button = new Button(Rect{0, 100, 100, 40});
    window()->addSubview(button);
    int taps = 0;
    button->addTarget(nullptr, [&](Control*) { ++taps; }, ControlEvent::TouchUpInside);
    // The same object seen through QWidget, so both APIs act on one shared hidden state and one
    // shared enabled state.
    QWidget* widget = button;

    widget->setHidden(true);
    EXPECT_TRUE(button->hidden());
    EXPECT_FALSE(button->isVisible());
    button->setHidden(false);
    EXPECT_FALSE(widget->isHidden());
    EXPECT_TRUE(widget->isVisible());
    widget->hide();
    EXPECT_TRUE(button->hidden());
    widget->show();
    EXPECT_FALSE(button->hidden());

    widget->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    // state() is a bit set; disabling through QWidget must also raise the Disabled bit that
    // Control reports.
    EXPECT_TRUE(button->state() & ControlState::Disabled);
    tap(button);
    EXPECT_EQ(taps, 0);
    button->setEnabled(true);
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_FALSE(button->state() & ControlState::Disabled);
    tap(button);
    EXPECT_EQ(taps, 1);
}

TEST_F(OwnershipTest, WeakReferencesLetGoOfDestroyedObjectsOnly)
{
    auto* object = new Listener();
    PlainListener plain;
    WeakRef<AlertViewDelegate> watched(object);
    // The copy follows the same object, so it also reads null once that object is deleted.
    WeakRef<AlertViewDelegate> copy = watched;
    WeakRef<AlertViewDelegate> unwatched(&plain);
    // Built with no object at all: get gives null, and expired stays false because nothing was
    // ever watched.
    WeakRef<QObject> none;
    EXPECT_EQ(watched.get(), static_cast<AlertViewDelegate*>(object));
    EXPECT_FALSE(none.expired()) << "no owner never expires";
    EXPECT_EQ(none.get(), nullptr);

    delete object;
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(unwatched.get(), &plain) << "a plain delegate is its setter's to keep alive";
    // Assigning a plain object makes the reference live again and gives back that object.
    watched = &plain;
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(watched.get(), &plain);
}

TEST_F(OwnershipTest, GuardedCallbackRunsOnlyWhileItsOwnerLives)
{
    auto* owner = new QObject();
    QStringList heard;
    auto note = guard(owner, [&heard](const QString& text, int times) {
        heard << text.repeated(times);
        // Returns how many strings have been heard, so the first call ("ab" twice, giving "abab")
        // returns 1 and the copy's call with "c" returns 2.
        return int(heard.size());
    });
    auto copy = note;
    int unowned = 0;
    // With a null owner there is nothing to watch, so the callback runs every time it is called.
    auto always = guard(static_cast<QObject*>(nullptr), [&unowned] { ++unowned; });

    EXPECT_EQ(note(QStringLiteral("ab"), 2), 1) << "arguments and result pass through";
    EXPECT_EQ(copy(QStringLiteral("c"), 1), 2);
    delete owner;
    // With the owner deleted the call is skipped and the int result is 0, its default value.
    EXPECT_EQ(note(QStringLiteral("d"), 1), 0) << "a gone owner: nothing runs, the result is the default";
    EXPECT_EQ(copy(QStringLiteral("e"), 1), 0);
    EXPECT_EQ(heard, QStringList({QStringLiteral("abab"), QStringLiteral("c")}));
    always();
    EXPECT_EQ(unowned, 1) << "no owner: the callback always runs";
}

TEST_F(OwnershipTest, AlertAndAnimationDropTheirDelegateAndOwnerOnceGone)
{
    auto* listener = new Listener();
    auto* alert = new AlertView("温馨提示", "", listener, "确定");
    alert->show();
    EXPECT_EQ(alert->delegate(), listener);
    delete listener;
    // The alert's delegate turns null as soon as the listener is deleted, with no processEvents
    // needed.
    EXPECT_EQ(alert->delegate(), nullptr);
    int handled = -1;
    alert->setHandler([&](int index) { handled = index; });
    pressAlertButton("确定");
    EXPECT_EQ(handled, 0) << "the alert still closes and runs its handler";

    auto* owner = new QObject();
    int owned = 0;
    int unowned = 0;
    // The fourth argument ties the completion block to owner; the second call passes no owner.
    View::animate(0.3, {}, [&](bool) { ++owned; }, owner);
    View::animate(0.3, {}, [&](bool) { ++unowned; });
    delete owner;
    // Advancing 300 ms covers the 0.3 s duration, so only the completion block whose owner still
    // lives runs.
    advance(300);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(unowned, 1);
}
