#include "app/KTWelcomeViewController.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Image.h"

UI_REGISTER_VIEW_CONTROLLER(KTWelcomeViewController);

void KTWelcomeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();

    QList<ui::IntroPage> pages;
    for (const char* name : {"Z_Welcome_Image1", "Z_Welcome_Image2", "Z_Welcome_Image3"})
        pages.append(ui::IntroPage{ui::Image::named(QString::fromLatin1(name))});

    auto* intro = new ui::IntroPagesView(view()->bounds(), pages);
    intro->setButtonTitles(QStringLiteral("跳过"), QStringLiteral("立即体验"));
    intro->setDelegate(this);
    intro->showInView(view(), 0.2);
    introView_ = intro;
}

void KTWelcomeViewController::introDidFinish(ui::IntroPagesView*)
{
    if (handleWelcome_)
        handleWelcome_();
}
