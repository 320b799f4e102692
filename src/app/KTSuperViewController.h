#pragma once
#include "core/Messages.h"
#include "platform/navigation/ViewController.h"

#include <functional>
#include <type_traits>

namespace ui {
class AlertView;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
}  // namespace ui

// The base of every screen but the welcome pages: a black strip under the status bar, whose
// text is light. Subclasses that load their own view run this load first.
//
// What every screen shares:
//   - the back action: backAction() pops the screen, animated (a screen that goes back
//     elsewhere overrides it). The scene actions "backClicked" and "backBtnClick" run it;
//     screens that dispatch their buttons by tag call popOnBackButton(sender) (the back
//     button carries kBackTag, 19911022).
//   - short screens (less than kShortScreenHeight points high, isShortScreen): there a screen
//     puts its bottom picture on the screen's foot (moveToFoot) and stretches a table or web
//     view down to it (stretchToFoot).
//   - the tip alert: showTipAlert(message, tag) shows "温馨提示", the message and "确定";
//     the screen is its delegate when it is an alert delegate.
//   - opening a screen: pushScreen<Screen>(prepare) makes the storyboard screen of that
//     class, lets the caller prepare it and pushes it.
//   - the fixed texts of the tip alert and the progress overlay: Messages (core/Messages.h).
class KTSuperViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit KTSuperViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    bool prefersLightStatusBar() const override { return true; }
    bool prefersStatusBarHidden() const override { return false; }

    // The strip's height in points.
    static constexpr float kStatusBarHeight = 20;
    // Tag of the back button on screens that dispatch their buttons by tag.
    static constexpr int kBackTag = 19911022;
    // A main screen less high than this (in points) is a short screen.
    static constexpr float kShortScreenHeight = 500;

    // Pops this screen off its navigation stack, animated (nothing when it has none).
    virtual void backAction();
    // Runs the back action when `sender` is the back button (tag kBackTag); says whether it did.
    bool popOnBackButton(const ui::View* sender);

    // Whether the main screen is a short one.
    static bool isShortScreen();
    // Moves `view` so that its foot is the screen's foot (x, width and height kept); nothing
    // without a view.
    static void moveToFoot(ui::View* view);
    // Stretches `view` down to the screen's foot (its top, x and width kept).
    static void stretchToFoot(ui::View* view);

    // Serves `table` from `screen`, its data source and its delegate, with rows without
    // separator lines unless `separatorLines`; nothing without a table.
    template <class Screen>
    static void wireTable(ui::TableView* table, Screen* screen, bool separatorLines = false)
    {
        wireTable(table, screen, screen, separatorLines);
    }
    static void wireTable(ui::TableView* table, ui::TableViewDataSource* dataSource, ui::TableViewDelegate* delegate,
                          bool separatorLines);

    // The tip alert with this message and tag; its delegate is this screen when the screen is
    // an alert delegate.
    ui::AlertView* showTipAlert(const QString& message, int tag);

    // Makes the storyboard screen of class Screen (its identifier is the class name) from this
    // screen's storyboard, else "Main", runs `prepare` on it (before its view is loaded) and
    // pushes it on this screen's navigation stack, animated; returns it, the stack's from then
    // on. Until it is pushed the screen is this call's: without a navigation stack it is
    // released after `prepare`, as a stack releases a screen that leaves it, and nullptr is
    // returned; nullptr too when the storyboard has no scene of that class.
    template <class Screen, class Prepare>
    Screen* pushScreen(Prepare&& prepare)
    {
        static_assert(std::is_base_of_v<ui::ViewController, Screen>, "a screen is a view controller");
        const QMetaObject& type = Screen::staticMetaObject;
        return static_cast<Screen*>(pushStoryboardScreen(QString::fromLatin1(type.className()), type,
                                                         [&prepare](ui::ViewController* made) {
                                                             std::invoke(prepare, *static_cast<Screen*>(made));
                                                         }));
    }
    template <class Screen> Screen* pushScreen()
    {
        return pushScreen<Screen>([](Screen&) {});
    }
    // The same for a screen of another area, which this one does not name: by its identifier,
    // with nothing handed over.
    ui::ViewController* pushScreen(const QString& identifier);

private:
    // pushScreen for the scene `identifier`, whose screen must be of the class `type`;
    // `prepare` gets a screen of that class.
    ui::ViewController* pushStoryboardScreen(const QString& identifier, const QMetaObject& type,
                                             const std::function<void(ui::ViewController*)>& prepare);
};
