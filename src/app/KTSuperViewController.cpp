#include "app/KTSuperViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/View.h"

UI_REGISTER_VIEW_CONTROLLER(KTSuperViewController);

void KTSuperViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Added last, so it lies above whatever the scene placed at the top.
    auto* statusBar = new ui::View(ui::Rect{0, 0, ui::Screen::main().bounds().width, kStatusBarHeight});
    statusBar->setBackgroundColor(Qt::black);
    view()->addSubview(statusBar);
}
