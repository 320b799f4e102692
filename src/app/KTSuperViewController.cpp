#include "app/KTSuperViewController.h"

#include "platform/lists/TableView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/AlertView.h"
#include "platform/views/View.h"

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
