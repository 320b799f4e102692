#include "schools/SchoolScreens.h"

#include "platform/navigation/NavigationController.h"
#include "shared/SchoolRow.h"
#include "schools/MapShowSchoolViewController.h"
#include "schools/SchoolInfoViewController.h"
#include "schools/SingleSchoolMapViewController.h"

void SchoolScreens::pushSchoolInfo(KTSuperViewController* from, const QJsonObject& school)
{
    if (from)
        from->pushScreen<SchoolInfoViewController>([&](auto& page) { page.setSchoolDic(school); });
}

void SchoolScreens::pushSingleSchoolMap(KTSuperViewController* from, const QJsonObject& school)
{
    if (from)
        from->pushScreen<SingleSchoolMapViewController>([&](auto& map) { map.setSchoolDic(school); });
}

void SchoolScreens::pushSchoolMap(KTSuperViewController* from, int pageType,
                                    std::shared_ptr<const QList<QJsonObject>> records)
{
    if (!from)
        return;
    from->pushScreen<MapShowSchoolViewController>([&](auto& map) {
        map.setPageType(pageType);
        map.setDataArr(std::move(records));
    });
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
