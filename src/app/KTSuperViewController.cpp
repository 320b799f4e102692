#include "app/KTSuperViewController.h"

#include "platform/lists/TableView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/AlertView.h"
#include "platform/views/View.h"

#include <memory>

UI_REGISTER_VIEW_CONTROLLER(KTSuperViewController);

KTSuperViewController::KTSuperViewController(QObject* parent) : ui::ViewController(parent)
{
    // The scenes name the back button's action either way.
    registerAction(QStringLiteral("backClicked"), [this](ui::View*) { backAction(); });
    registerAction(QStringLiteral("backBtnClick"), [this](ui::View*) { backAction(); });
}

void KTSuperViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Added last, so it lies above whatever the scene placed at the top.
    auto* statusBar = new ui::View(ui::Rect{0, 0, ui::Screen::main().bounds().width, kStatusBarHeight});
    statusBar->setBackgroundColor(Qt::black);
    view()->addSubview(statusBar);
}

void KTSuperViewController::backAction()
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

bool KTSuperViewController::popOnBackButton(const ui::View* sender)
{
    if (!sender || sender->tag() != kBackTag)
        return false;
    backAction();
    return true;
}

bool KTSuperViewController::isShortScreen()
{
    return ui::Screen::main().bounds().height < kShortScreenHeight;
}

void KTSuperViewController::moveToFoot(ui::View* view)
{
    if (!view)
        return;
    ui::Rect frame = view->frame();
    frame.y = ui::Screen::main().bounds().height - frame.height;
    view->setFrame(frame);
}

void KTSuperViewController::stretchToFoot(ui::View* view)
{
    if (!view)
        return;
    ui::Rect frame = view->frame();
    frame.height = ui::Screen::main().bounds().height - frame.y;
    view->setFrame(frame);
}

void KTSuperViewController::wireTable(ui::TableView* table, ui::TableViewDataSource* dataSource,
                                     ui::TableViewDelegate* delegate, bool separatorLines)
{
    if (!table)
        return;
    if (!separatorLines)
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
}

ui::AlertView* KTSuperViewController::showTipAlert(const QString& message, int tag)
{
    return Messages::showTipAlert(message, tag, dynamic_cast<ui::AlertViewDelegate*>(this));
}

ui::ViewController* KTSuperViewController::pushScreen(const QString& identifier)
{
    return pushStoryboardScreen(identifier, ui::ViewController::staticMetaObject, [](ui::ViewController*) {});
}

ui::ViewController* KTSuperViewController::pushStoryboardScreen(const QString& identifier, const QMetaObject& type,
                                                                const std::function<void(ui::ViewController*)>& prepare)
{
    ui::Storyboard* board = storyboard() ? storyboard() : ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
    if (!board)
        return nullptr;
    // Held until the stack takes it; let go the one way a container lets a screen go.
    const auto releaseScreen = [](ui::ViewController* screen) { screen->release(); };
    std::unique_ptr<ui::ViewController, decltype(releaseScreen)> made(
        board->instantiateViewControllerWithIdentifier(identifier), releaseScreen);
    if (!made || !type.cast(made.get()))
        return nullptr;
    prepare(made.get());
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return nullptr;
    ui::ViewController* screen = made.release();
    navigation->pushViewController(screen, true);
    return screen;
}
