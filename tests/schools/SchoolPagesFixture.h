#pragma once
// The school page, the maps and the school search against the in-process stand-in.
#include "SchoolsFixture.h"

#include "lessons/KTOrderTeacherViewController.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/MapView.h"
#include "schools/MapShowSchoolViewController.h"
#include "schools/SchoolInfoViewController.h"
#include "schools/SearchListViewController.h"
#include "schools/SingleSchoolMapViewController.h"

#include <QVariantMap>

namespace schools_test {

// A school record with a name, code and position.
inline QJsonObject school(const QString& name, const QString& code, const QString& lat = "30.635556",
                          const QString& lon = "104.094517")
{
    return QJsonObject{{"schoolname", name}, {"schoolcode", code}, {"level", "4"},
                       {"trainnum", "1191"}, {"traintime", "72"}, {"phone", "028-82987106"},
                       {"address", "成都市锦江区红星路三段306号"}, {"lat", lat}, {"lon", lon}};
}

class SchoolPagesTest : public SchoolsTest {
protected:
    void SetUp() override
    {
        SchoolsTest::SetUp();
        // The coach list of the stacks below asks for its coaches; it gets none.
        answer("KRQM3020", standin::Reply::answer("1", ""));
        ui::NotificationCenter::defaultCenter().addObserver(&observer, "ChangeSchoolNTF",
                                                            [this](const ui::Notification& n) {
                                                                announced << n.object.toMap();
                                                            });
    }

    template <class Screen> Screen* make(const QString& identifier)
    {
        auto* screen = qobject_cast<Screen*>(board()->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << identifier.toStdString();
        return screen;
    }
    // A stack whose root is `root` (a plain screen when none).
    void stackOn(ui::ViewController* root = nullptr)
    {
        opener = root ? root : new ui::ViewController();
        nav = new ui::NavigationController(opener);
        showRoot(nav);
        ui::test::processEvents();
    }
    // A stack with the coach list at its root.
    KTOrderTeacherViewController* stackOnCoachList()
    {
        auto* coaches = make<KTOrderTeacherViewController>("KTOrderTeacherViewController");
        stackOn(coaches);
        return coaches;
    }
    void pushNow(ui::ViewController* screen)
    {
        nav->pushViewController(screen, false);
        ui::test::processEvents();
        ui::test::advance(1000);
    }
    // Opens the school page of `record` over the stack (a new plain stack without one).
    SchoolInfoViewController* openPage(const QJsonObject& record)
    {
        if (!nav)
            stackOn();
        auto* page = make<SchoolInfoViewController>("SchoolInfoViewController");
        page->setSchoolDic(record);
        pushNow(page);
        return page;
    }
    // Waits for the page request's outcome (and whatever else was on its way).
    void waitPage() { ASSERT_TRUE(ui::test::waitForIdle()); }
    MapShowSchoolViewController* openMap(int pageType, const QList<QJsonObject>& records)
    {
        if (!nav)
            stackOn();
        auto* map = make<MapShowSchoolViewController>("MapShowSchoolViewController");
        map->setPageType(pageType);
        map->setDataArr(std::make_shared<const QList<QJsonObject>>(records));
        pushNow(map);
        return map;
    }
    // A still tap at a point of a map view, delivered through the window.
    void tapMap(ui::MapView* map, ui::Point p)
    {
        const QPoint at = map->mapTo(window(), QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        ui::test::tapAt(window(), ui::Point{float(at.x()), float(at.y())});
        ui::test::processEvents();
        ui::test::advance(1000);
    }
    void tapBubble(ui::MapView* map)
    {
        const ui::Rect bubble = map->bubbleRect();
        ASSERT_GT(bubble.width, 0);
        tapMap(map, ui::Point{bubble.x + bubble.width / 2, bubble.y + bubble.height / 2});
    }
    ui::ViewController* top() const { return nav->topViewController(); }
    static QString labelText(ui::ViewController* screen, const char* outlet)
    {
        auto* label = screen->outlet<ui::Label>(outlet);
        return label ? label->text() : QStringLiteral("<none>");
    }

    QObject observer;
    QList<QVariantMap> announced;
};

}  // namespace schools_test
