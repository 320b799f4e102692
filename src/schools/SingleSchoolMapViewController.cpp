#include "schools/SingleSchoolMapViewController.h"

#include "core/Read.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW_CONTROLLER(SingleSchoolMapViewController);

SingleSchoolMapViewController::SingleSchoolMapViewController(QObject* parent) : MapScreen(parent) {}

void SingleSchoolMapViewController::viewDidLoad()
{
    MapScreen::viewDidLoad();
    titleLab = outlet<ui::Label>(QStringLiteral("titleLab"));
    const QString name = Read::textOrEmpty(schoolDic_, QStringLiteral("schoolname"));
    if (titleLab)
        titleLab->setText(name);
    if (ui::PointAnnotation* pin = addSelectedPin(schoolDic_, name))
        centreOn(pin->coordinate());
}
