// The tap recogniser on a view: which touches are its taps.
#include "support/Harness.h"

#include "platform/navigation/Window.h"
#include "platform/text/Keyboard.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/TapGestureRecognizer.h"

#include <QTest>

using namespace ui;
using namespace ui::test;

namespace {

class TapGestureTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Keyboard::reset();
        root = new View(Rect{0, 0, 320, 568});
        window()->addSubview(root);
        panel = new View(Rect{20, 40, 280, 100});
        label = new Label(Rect{10, 10, 100, 20});
        label->setText(QStringLiteral("驾校"));
        panel->addSubview(label);
        root->addSubview(panel);
        button = new Button(Rect{20, 160, 280, 40});
        button->addTarget(nullptr, [this](Control*) { ++pressed; }, ControlEvent::TouchUpInside);
        root->addSubview(button);
        disabled = new Button(Rect{20, 210, 280, 40});
        disabled->setEnabled(false);
        root->addSubview(disabled);
        field = new TextField(Rect{20, 260, 280, 30});
        root->addSubview(field);
        box = new TextView(Rect{20, 300, 280, 60});
        root->addSubview(box);
        // A view lying over the root, outside it (as an alert or a mask lies over a screen).
        cover = new View(Rect{0, 500, 320, 68});
        window()->addSubview(cover);
        recogniser = new TapGestureRecognizer(root, [this] { ++taps; });
        processEvents();
    }
    void TearDown() override
    {
        Keyboard::reset();
        AppTest::TearDown();
    }

    View* root = nullptr;
    View* panel = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Button* disabled = nullptr;
    TextField* field = nullptr;
    TextView* box = nullptr;
    View* cover = nullptr;
    TapGestureRecognizer* recogniser = nullptr;
    int taps = 0;
    int pressed = 0;
};

}  // namespace

TEST_F(TapGestureTest, AStillTapThatNoControlOrTextInputTakes)
{
    struct Case {
        const char* name;
        std::function<void()> touch;
        int taps;
    };
    const std::vector<Case> cases = {
        {"the view itself", [this] { tapAt(window(), {160, 450}); }, 1},
        {"a label in a subview", [this] { tap(label); }, 1},
        {"a plain subview", [this] { tapAt(window(), {250, 120}); }, 1},
        {"a button", [this] { tap(button); }, 0},
        {"a disabled button", [this] { tap(disabled); }, 1},
        {"a text field", [this] { tap(field); }, 0},
        {"a text view", [this] { tap(box); }, 0},
        {"a view lying over it", [this] { tap(cover); }, 0},
        {"a small wobble", [this] { dragTap(panel, 4, -6); }, 1},
        {"a drag", [this] { dragTap(panel, 0, -40); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps = 0;
        c.touch();
        processEvents();
        EXPECT_EQ(taps, c.taps);
        root->endEditing();
    }
    EXPECT_EQ(pressed, 1) << "the button's own action still runs";

    recogniser->setEnabled(false);
    taps = 0;
    tapAt(window(), {160, 450});
    EXPECT_EQ(taps, 0);
    recogniser->setEnabled(true);
    tapAt(window(), {160, 450});
    EXPECT_EQ(taps, 1);

    // The recogniser goes with its view; touches after that reach nothing of it.
    delete root;
    tapAt(window(), {160, 450});
    EXPECT_EQ(taps, 1);
}

// Through the window system a press gives the focus before it is delivered: a box that moves
// away when it begins editing (lifting above the keyboard) keeps its touch, and the editing
// it began goes on.
TEST_F(TapGestureTest, ABoxThatMovesAwayWhenTouchedKeepsItsTouch)
{
    struct Lifting : TextViewDelegate {
        bool textViewShouldBeginEditing(TextView* view) override
        {
            view->setFrame(Rect{20, 20, 280, 60});
            return true;
        }
    } lifting;
    box->setDelegate(&lifting);
    window()->activateWindow();
    processEvents();

    // Through the window, as the window system delivers a touch.
    QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, QPoint(160, 330));
    processEvents();
    EXPECT_EQ(box->frame().y, 20) << "the box began editing";
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(box->isFirstResponder());
    box->setDelegate(nullptr);
}
