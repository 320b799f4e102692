#include "theory/Subject1SucViewController.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"

UI_REGISTER_VIEW_CONTROLLER(Subject1SucViewController);

Subject1SucViewController::Subject1SucViewController(QObject* parent) : KTSuperViewController(parent)
{}

void Subject1SucViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    titleLab = outlet<ui::Label>(QStringLiteral("titleLab"));
    sucView = outlet(QStringLiteral("sucView"));
    sucPointLab = outlet<ui::Label>(QStringLiteral("sucPointLab"));
    failView = outlet(QStringLiteral("failView"));
    failPointLab = outlet<ui::Label>(QStringLiteral("failPointLab"));

    if (titleLab)
        titleLab->setText(pageType_ == 0 ? QStringLiteral("科一模拟考试结果") : QStringLiteral("科四模拟考试结果"));
    if (showPoint_ < kPassMark) {
        if (failView)
            failView->setHidden(false);
        if (failPointLab)
            failPointLab->setText(QString::number(showPoint_));
    } else {
        if (sucView)
            sucView->setHidden(false);
        if (sucPointLab)
            sucPointLab->setText(QString::number(showPoint_));
    }
}

void Subject1SucViewController::backAction()
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->popToRootViewController(true);
}
