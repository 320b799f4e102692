#pragma once
// The school list and the region picker against the in-process stand-in, with a signed-in
// learner and a location manager the test places.
#include "core/BMKPoiManager.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "platform/data/ImageLoader.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/ReverseGeocoder.h"
#include "support/FakeReverseGeocoder.h"
#include "schools/ProvinceCityViewController.h"
#include "schools/SchoolSelViewController.h"
#include "standin/DemoSchools.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace schools_test {

// Signs a learner in (in memory) whose first school application has this code; none: no
// application at all.
inline void signIn(const std::optional<QString>& schoolcode = QStringLiteral("JX028010"))
{
    QJsonObject user{{"uid", "xueyuan01"}, {"username", "xueyuan01"}, {"name", "李明"}, {"moreschool", "1"}};
    QJsonArray apps;
    if (schoolcode)
        apps.append(QJsonObject{{"appcode", "app01_nm"}, {"schoolcode", *schoolcode}, {"schoolname", "成都蜀风驾校"}});
    user["userapps"] = apps;
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    session->setObj_UserInfo(KTUserInfo::withAnswer(user));
    session->setIsLogin(true);
}

// Tells the location manager a fix and its district, as the map kit would.
inline void locate(double lat, double lon, const QString& province, const QString& city, const QString& county)
{
    BMKPoiManager* poi = BMKPoiManager::shareBMKPoiManager();
    poi->didUpdateUserLocation(nullptr, {lat, lon});
    poi->onGetReverseGeoCodeResult(nullptr, ui::FakeReverseGeocoder::found(province, city, county), 0);
}

// "%f" of the position as the location manager keeps it.
inline QString fixText(double degrees)
{
    return QString::asprintf("%f", double(float(degrees)));
}

// `count` school records named "<prefix>-<i>".
inline QJsonArray schools(const QString& prefix, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{"schoolname", QStringLiteral("%1-%2").arg(prefix).arg(i)},
                                   {"schoolcode", QStringLiteral("C%1").arg(i)},
                                   {"level", "3"}});
    return records;
}

// Taps a row of a table, scrolled into view first.
inline void tapRow(ui::TableView* table, int row)
{
    table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    ui::test::tap(table->cellForRowAtIndexPath({0, row}));
}

class SchoolsTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        BMKPoiManager::resetForTesting();
        ui::ImageLoader::shared().clearMemoryCache();
        signIn();
    }
    void TearDown() override
    {
        BMKPoiManager::resetForTesting();
        StandinTest::TearDown();
    }

    static ui::Storyboard* board() { return ui::Storyboard::storyboardWithName("Main"); }

    // A stack whose root is a plain opener screen, with `screen` pushed over it.
    template <class Screen> Screen* push(const QString& identifier)
    {
        opener = new ui::ViewController();
        nav = new ui::NavigationController(opener);
        showRoot(nav);
        auto* screen = qobject_cast<Screen*>(board()->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << identifier.toStdString();
        nav->pushViewController(screen, false);
        ui::test::processEvents();
        return screen;
    }

    // Opens the list (the school list unless the test chose another) and waits for its first page.
    RegionListScreen* openList()
    {
        list = push<RegionListScreen>(listIdentifier);
        waitSettled();
        return list;
    }
    // Waits until every answer on its way has been handled, the list's refresh control has
    // settled and the overlay is gone.
    void waitSettled()
    {
        ASSERT_TRUE(ui::test::waitForIdle());
        ASSERT_TRUE(ui::test::waitUntil([this] {
            return list && list->ctrl_Refresh() && !list->ctrl_Refresh()->isRefreshing()
                && ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::None;
        }));
        ui::test::advance(1000);
    }
    QList<standin::Request> sent() const { return standin->requestsFor(listCode); }
    using StandinTest::lastParams;
    QJsonObject lastParams() const { return lastParams(listCode); }
    // Names of the rows the list holds, through the table.
    QStringList rowNames() const
    {
        QStringList names;
        for (const QJsonObject& record : list->dataArr())
            names << record.value("schoolname").toString();
        return names;
    }
    ui::TableView* table() const { return list->view()->findChild<ui::TableView*>(); }
    // True once every logo on screen has its picture (none shows the placeholder).
    bool logosLoaded() const
    {
        for (ui::TableViewCell* cell : table()->visibleCells())
            for (auto* image : cell->contentView()->findChildren<ui::ImageView*>())
                if (image->image().name() == "tempImg")
                    return false;
        return true;
    }
    // Waits for the logos on screen (a cached picture comes on the next tick of the clock).
    bool waitForLogos()
    {
        return ui::test::waitUntil([this] {
            ui::test::advance(1);
            return logosLoaded();
        });
    }
    // Loads the next page the way a user does: a drag to the end of the list.
    void dragToEnd()
    {
        ui::test::dragTap(table(), 0, -float(table()->contentSize().height) - 200);
        waitSettled();
    }

    ui::ViewController* opener = nullptr;
    ui::NavigationController* nav = nullptr;
    // The list screen openList() opens and the code of its request.
    QString listIdentifier = QStringLiteral("SchoolSelViewController");
    QString listCode = QStringLiteral("KRQM3030");
    RegionListScreen* list = nullptr;
};

}  // namespace schools_test
