#include "schools/SchoolScreens.h"

#include "platform/navigation/NavigationController.h"
#include "platform/scenes/Storyboard.h"
#include "shared/SchoolRow.h"
#include "schools/MapShowSchoolViewController.h"
#include "schools/SchoolInfoViewController.h"
#include "schools/SingleSchoolMapViewController.h"

namespace {

template <class Screen> Screen* instantiate(ui::ViewController* from, const QString& identifier)
{
    if (!from || !from->navigationController())
        return nullptr;
    ui::Storyboard* board = from->storyboard() ? from->storyboard() : ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
    ui::ViewController* made = board ? board->instantiateViewControllerWithIdentifier(identifier) : nullptr;
    auto* screen = qobject_cast<Screen*>(made);
    if (made && !screen)
        made->deleteLater();
    return screen;
}

}  // namespace

void SchoolScreens::pushSchoolInfo(ui::ViewController* from, const QJsonObject& school)
{
    if (auto* page = instantiate<SchoolInfoViewController>(from, QStringLiteral("SchoolInfoViewController"))) {
        page->setSchoolDic(school);
        from->navigationController()->pushViewController(page, true);
    }
}

void SchoolScreens::pushSingleSchoolMap(ui::ViewController* from, const QJsonObject& school)
{
    if (auto* map = instantiate<SingleSchoolMapViewController>(from, QStringLiteral("SingleSchoolMapViewController"))) {
        map->setSchoolDic(school);
        from->navigationController()->pushViewController(map, true);
    }
}

void SchoolScreens::pushSchoolMap(ui::ViewController* from, int pageType,
                                    std::shared_ptr<const QList<QJsonObject>> records)
{
    if (auto* map = instantiate<MapShowSchoolViewController>(from, QStringLiteral("MapShowSchoolViewController"))) {
        map->setPageType(pageType);
        map->setDataArr(std::move(records));
        from->navigationController()->pushViewController(map, true);
    }
}

void SchoolScreens::chooseSchool(ui::ViewController* from, const QJsonObject& school)
{
    SchoolRow::postChangeSchoolNTF(school);
    ui::NavigationController* nav = from ? from->navigationController() : nullptr;
    if (!nav)
        return;
    for (ui::ViewController* screen : nav->viewControllers()) {
        // Named, not included: the coach list belongs to the lessons screens.
        if (screen->inherits("KTOrderTeacherViewController")) {
            nav->popToViewController(screen, true);
            return;
        }
    }
}
