#pragma once
#include "platform/views/View.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

namespace ui {

class NavigationController;
class Storyboard;
struct StoryboardSegue;

// Objects that scenes and view files bind outlets and actions to, by name.
class OutletOwner {
public:
    using ActionHandler = std::function<void(View* sender)>;
    virtual ~OutletOwner() = default;

    void bindOutlet(const QString& name, View* view);
    View* outlet(const QString& name) const;
    template <class T> T* outlet(const QString& name) const { return qobject_cast<T*>(outlet(name)); }

    // Screens register the actions their scene names ("buttonClicked" and so on).
    void registerAction(const QString& name, ActionHandler handler);
    bool hasAction(const QString& name) const { return actions_.contains(name); }
    // Runs the named action; false when there is none.
    bool performAction(const QString& name, View* sender);

protected:
    virtual void outletBound(const QString&, View*) {}

private:
    QHash<QString, QPointer<View>> outlets_;
    QHash<QString, ActionHandler> actions_;
};

// A screen: owns its view, which is loaded on first use (from its storyboard scene when it
// came from one), and hears the appear and disappear calls. The view, and every view
// detached from inside it and not added elsewhere (see View), is destroyed with the screen.
class ViewController : public QObject, public OutletOwner {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    View* view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(View* view);

    // Lets the screen go, the one way a container (stack, presenter, window) does it: the
    // view leaves the window at once; the screen and its view are destroyed once control
    // returns to the event loop (the call may come from a tap inside that view).
    void release();

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual bool prefersLightStatusBar() const { return false; }

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // The storyboard identifier the screen was made from (its class name for screens).
    QString storyboardIdentifier() const { return identifier_; }
    void setStoryboardIdentifier(const QString& id) { identifier_ = id; }

    NavigationController* navigationController() const;
    ViewController* parentViewController() const { return parentController_; }
    void setParentViewController(ViewController* parent) { parentController_ = parent; }
    ViewController* presentingViewController() const { return presenting_; }
    ViewController* presentedViewController() const { return presented_; }

    // Modal presentation inside the phone window, over the whole screen.
    void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses the screen this one presented, or this screen when it was presented.
    void dismissViewController(bool animated, std::function<void()> completion = {});

    Storyboard* storyboard() const { return storyboard_; }
    void setStoryboard(Storyboard* storyboard) { storyboard_ = storyboard; }
    // Builds the view when it is first asked for (set by the storyboard for its scenes).
    void setViewFactory(std::function<View*(ViewController*)> factory) { viewFactory_ = std::move(factory); }

    // Segues of this screen's scene, by identifier ("SEGUE_PUSH_%@", "SEGUE_MODEL_%@").
    void performSegue(const QString& identifier, QObject* sender);
    virtual bool shouldPerformSegue(const QString&, QObject*) { return true; }
    virtual void prepareForSegue(StoryboardSegue&, QObject*) {}

    // The child that appear and disappear calls go on to (the top screen of a stack).
    virtual ViewController* childForAppearance() const { return nullptr; }
    bool isVisible() const { return visible_; }

    // Appearance calls, passed on to the child a container shows.
    static void beginAppearance(ViewController* controller, bool appearing, bool animated);
    static void endAppearance(ViewController* controller, bool appearing, bool animated);

private:
    QPointer<View> view_;
    QString title_;
    QString identifier_;
    QPointer<ViewController> parentController_;
    QPointer<ViewController> presenting_;
    QPointer<ViewController> presented_;
    Storyboard* storyboard_ = nullptr;
    std::function<View*(ViewController*)> viewFactory_;
    bool visible_ = false;
    bool loading_ = false;
};

}  // namespace ui
