#include "app/KTSuperViewController.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/navigation/Screen.h"
#include "platform/views/View.h"

UI_REGISTER_VIEW_CONTROLLER(KTSuperViewController);

void KTSuperViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Added last, so it lies above whatever the scene placed at the top.
    auto* statusBar = new ui::View(ui::Rect{0, 0, ui::Screen::main().bounds().width, kStatusBarHeight});
    statusBar->setBackgroundColor(Qt::black);
    view()->addSubview(statusBar);
}
