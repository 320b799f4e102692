#pragma once
#include <QJsonObject>
#include <QList>
#include <memory>

class KTSuperViewController;
namespace ui {
class ViewController;
}

// How the school screens open one another and how a school is chosen from them. Each push
// opens its screen with the opener's pushScreen, handing it its record or list; nothing is
// shown without a navigation stack.
class SchoolScreens {
public:
    // The school page of `school`.
    static void pushSchoolInfo(KTSuperViewController* from, const QJsonObject& school);
    // The school alone on the map.
    static void pushSingleSchoolMap(KTSuperViewController* from, const QJsonObject& school);
    // The map of a list's records (`pageType` 0 schools, 1 exam places).
    static void pushSchoolMap(KTSuperViewController* from, int pageType,
                              std::shared_ptr<const QList<QJsonObject>> records);

    // Chooses `school` as the search results and the school page do: posts "ChangeSchoolNTF",
    // then pops, animated, to the first coach list (KTOrderTeacherViewController) from the
    // root of the stack; with none in the stack nothing is popped.
    static void chooseSchool(ui::ViewController* from, const QJsonObject& school);

    SchoolScreens() = delete;
};
