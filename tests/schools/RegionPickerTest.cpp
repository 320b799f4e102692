// The region picker: levels, labels, OK rules, tables that do not match, the shipped table.
#include "SchoolsFixture.h"

#include "platform/data/Bundle.h"
#include "schools/RegionTable.h"

#include <QFile>
#include <QTemporaryDir>

using namespace schools_test;

namespace {

// The screen that opened the picker: records what it was told and what was on top then.
class Opener : public ui::ViewController, public ProvinceCityViewControllerDelegate {
public:
    QStringList reported;
    ui::ViewController* topWhenReported = nullptr;
    void provinceCitySelect(const QString& province, const QString& city, const QString& county) override
    {
        reported = {province, city, county};
        topWhenReported = navigationController() ? navigationController()->topViewController() : nullptr;
    }
};

class RegionPickerTest : public ui::test::AppTest {
protected:
    void TearDown() override
    {
        if (!savedRoots.isEmpty())
            ui::Bundle::main().setSearchRoots(savedRoots);
        AppTest::TearDown();
    }

    ProvinceCityViewController* open(bool withDelegate = true)
    {
        opener = new Opener();
        nav = new ui::NavigationController(opener);
        showRoot(nav);
        picker = qobject_cast<ProvinceCityViewController*>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ProvinceCityViewController"));
        EXPECT_NE(picker, nullptr);
        if (withDelegate)
            picker->setDelegate(opener);
        nav->pushViewController(picker, false);
        ui::test::processEvents();
        return picker;
    }
    // The picker reads this region table text instead of the shipped one (none: no table).
    void useTable(const std::optional<QByteArray>& text)
    {
        ui::Storyboard::storyboardWithName("Main");  // the scenes stay where they are
        savedRoots = ui::Bundle::main().searchRoots();
        ASSERT_TRUE(dir.isValid());
        if (text) {
            QFile file(dir.filePath("area_json.txt"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*text);
        }
        ui::Bundle::main().setSearchRoots({dir.path()});
    }
    ui::TableView* table() const { return picker->view()->findChild<ui::TableView*>(); }
    // The label with the choice so far.
    QString shown() const
    {
        auto* label = qobject_cast<ui::Label*>(picker->outlet("selShowLab"));
        return label ? label->text() : QString();
    }
    int rows() const { return table()->numberOfRowsInSection(0); }
    QString rowText(int row)
    {
        table()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
        ui::TableViewCell* cell = table()->cellForRowAtIndexPath({0, row});
        if (!cell)
            return {};
        auto labels = cell->contentView()->findChildren<ui::Label*>();
        return labels.isEmpty() ? QString() : labels.first()->text();
    }
    void tapRow(int row) { schools_test::tapRow(table(), row); }
    void up() { ui::test::tapButton(picker->view(), "上一级"); }
    void ok() { ui::test::tapButton(picker->view(), "确定"); }
    bool pickerOnTop() const { return nav->topViewController() == picker; }

    QStringList savedRoots;
    QTemporaryDir dir;
    Opener* opener = nullptr;
    ui::NavigationController* nav = nullptr;
    ProvinceCityViewController* picker = nullptr;
};

}  // namespace

TEST_F(RegionPickerTest, LevelsAndLabelFollowTapsAndTheUpButton)
{
    open();
    struct Step {
        const char* action;
        std::function<void()> run;
        unsigned level;
        QString label;
        QString firstRow;
    };
    const std::vector<Step> steps = {
        {"start", [] {}, 2, "内蒙古 呼和浩特 新城区", "新城区"},
        {"up", [&] { up(); }, 1, "内蒙古 呼和浩特 ", "呼和浩特"},
        {"up", [&] { up(); }, 0, "内蒙古  ", "北京"},
        {"up on provinces", [&] { up(); }, 0, "内蒙古  ", "北京"},
        {"province 四川", [&] { tapRow(22); }, 1, "四川  ", "成都"},
        {"city 成都", [&] { tapRow(0); }, 2, "四川 成都 ", "锦江区"},
        {"county 青羊区", [&] { tapRow(1); }, 2, "四川 成都 青羊区", "锦江区"},
        {"county 锦江区", [&] { tapRow(0); }, 2, "四川 成都 锦江区", "锦江区"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        step.run();
        EXPECT_EQ(picker->kpageType(), step.level);
        EXPECT_EQ(shown(), step.label);
        EXPECT_EQ(rowText(0), step.firstRow);
    }
    ok();
    EXPECT_EQ(opener->reported, (QStringList{"四川", "成都", "锦江区"}));
}

TEST_F(RegionPickerTest, OkReportsOnlyAWholePathBeforeThePopAndBackReportsNothing)
{
    // The defaults at once; the delegate runs while the picker is still on top.
    open();
    ui::test::screenshot(window(), "region_picker_counties");
    ok();
    EXPECT_EQ(opener->reported, (QStringList{"内蒙古", "呼和浩特", "新城区"}));
    EXPECT_EQ(opener->topWhenReported, picker);
    ui::test::advance(1000);
    EXPECT_EQ(nav->topViewController(), opener);

    // A new province and city: nothing until a county is tapped.
    open();
    up();
    ui::test::screenshot(window(), "region_picker_cities");
    up();
    ui::test::screenshot(window(), "region_picker_provinces");
    tapRow(0);
    tapRow(0);
    ok();
    EXPECT_TRUE(opener->reported.isEmpty());
    EXPECT_TRUE(pickerOnTop());
    tapRow(3);
    ok();
    EXPECT_EQ(opener->reported, (QStringList{"北京", "北京", "丰台区"}));

    // Without a delegate OK still closes; back reports nothing.
    open(false);
    ok();
    ui::test::advance(1000);
    EXPECT_EQ(nav->topViewController(), opener);
    EXPECT_TRUE(opener->reported.isEmpty());
    open();
    ui::test::tap(picker->view()->viewWithTag(19911022));
    ui::test::advance(1000);
    EXPECT_EQ(nav->topViewController(), opener);
    EXPECT_TRUE(opener->reported.isEmpty());
}

TEST_F(RegionPickerTest, TablesThatDoNotMatchListNoRowsWhereTheyHaveNoData)
{
    auto provinces = [](int count, const QByteArray& fifth = {}) {
        QByteArray text = "{\"citylist\":[";
        for (int i = 0; i < count; ++i) {
            if (i)
                text += ",";
            text += (i == 4 && !fifth.isEmpty()) ? fifth
                                                 : QByteArray("{\"p\":\"省") + QByteArray::number(i)
                                                       + "\",\"c\":[{\"n\":\"市\",\"a\":[{\"s\":\"县一\"},{\"s\":\"县二\"}]}]}";
        }
        return text + "]}";
    };
    struct Case {
        const char* name;
        std::optional<QByteArray> table;
        int countyRows;  // on the opening page
        int cityRows;    // one level up
        int provinceRows;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, 0, 0, 0},
        {"not JSON", QByteArray("{\"citylist\":[{\"p\":"), 0, 0, 0},
        {"three provinces", provinces(3), 0, 0, 3},
        {"fifth without cities", provinces(6, "{\"p\":\"内蒙古\"}"), 0, 0, 6},
        {"city without \"a\"", provinces(5, "{\"p\":\"内蒙古\",\"c\":[{\"n\":\"呼和浩特\"}]}"), 0, 1, 5},
        {"non-object entries and names", provinces(5, "{\"p\":7,\"c\":[3,{\"n\":null}]}"), 0, 2, 5},
        {"lists that are not lists", QByteArray("{\"citylist\":{\"p\":\"x\"}}"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useTable(c.table);
        open();
        EXPECT_EQ(rows(), c.countyRows);
        EXPECT_EQ(shown(), "内蒙古 呼和浩特 新城区");
        up();
        EXPECT_EQ(rows(), c.cityRows);
        for (int r = 0; r < c.cityRows; ++r)
            EXPECT_EQ(rowText(r), r == 0 && c.cityRows == 1 ? "呼和浩特" : "");
        up();
        EXPECT_EQ(rows(), c.provinceRows);
        ui::Bundle::main().setSearchRoots(savedRoots);
        savedRoots.clear();
        QFile::remove(dir.filePath("area_json.txt"));
    }

    // A city without counties: its county page is empty and OK waits for another city.
    useTable(provinces(5, "{\"p\":\"内蒙古\",\"c\":[{\"n\":\"呼和浩特\"},{\"n\":\"包头\",\"a\":[{\"s\":\"东河区\"}]}]}"));
    open();
    up();
    tapRow(0);
    EXPECT_EQ(rows(), 0);
    ok();
    EXPECT_TRUE(opener->reported.isEmpty());
    up();
    tapRow(1);
    tapRow(0);
    ok();
    EXPECT_EQ(opener->reported, (QStringList{"内蒙古", "包头", "东河区"}));
}

TEST(ShippedRegionTableTest, HoldsEveryLevelAtItsPlaces)
{
    const QJsonObject area = RegionTable::load();
    const QJsonArray provinces = RegionTable::provinces(area);
    ASSERT_EQ(provinces.size(), 31);
    int cities = 0;
    int counties = 0;
    for (int p = 0; p < provinces.size(); ++p) {
        const QJsonArray c = RegionTable::cities(area, p);
        cities += int(c.size());
        for (int i = 0; i < c.size(); ++i)
            counties += int(RegionTable::counties(area, p, i).size());
    }
    EXPECT_EQ(cities, 341);
    EXPECT_EQ(counties, 3056);
    EXPECT_EQ(RegionTable::nameAt(provinces, 4, "p"), "内蒙古");
    EXPECT_EQ(RegionTable::nameAt(RegionTable::cities(area, 4), 0, "n"), "呼和浩特");
    EXPECT_EQ(RegionTable::nameAt(RegionTable::counties(area, 4, 0), 0, "s"), "新城区");
    EXPECT_EQ(RegionTable::nameAt(provinces, 0, "p"), "北京");
    EXPECT_EQ(RegionTable::nameAt(RegionTable::cities(area, 0), 0, "n"), "北京");
    EXPECT_EQ(RegionTable::nameAt(RegionTable::counties(area, 0, 0), 0, "s"), "东城区");
    int chongqing = -1;
    for (int p = 0; p < provinces.size(); ++p)
        if (RegionTable::nameAt(provinces, p, "p") == "重庆")
            chongqing = p;
    ASSERT_GE(chongqing, 0);
    EXPECT_EQ(RegionTable::cities(area, chongqing).size(), 1);
    EXPECT_EQ(RegionTable::counties(area, chongqing, 0).size(), 38);
}
