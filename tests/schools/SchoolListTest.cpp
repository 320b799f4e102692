// The school list: what it sends, how it sorts and pages, what its rows show, what a tap
// announces.
#include "SchoolsFixture.h"

#include "platform/system/NotificationCenter.h"
#include "platform/views/AlertView.h"
#include "support/Stars.h"

#include <ostream>

using namespace schools_test;

namespace {

class SchoolListTest : public SchoolsTest {
protected:
    // Answers "KRQM3030" with ten records per page named after the page and sort type.
    void pagedAnswers()
    {
        standin->setHandler("KRQM3030", [](const standin::Request& request) {
            const QJsonObject p = request.params();
            return standin::Reply::answer(
                "1", "", schools(QStringLiteral("s%1p%2").arg(p.value("sorttype").toString(), p.value("page").toString()), 10));
        });
    }
    ui::Button* sortButton(int tag) const { return list->view()->viewWithTag<ui::Button>(tag); }
    QStringList rowTexts(int row)
    {
        table()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
        QStringList texts;
        if (ui::TableViewCell* cell = table()->cellForRowAtIndexPath({0, row}))
            for (auto* label : cell->contentView()->findChildren<ui::Label*>())
                texts << label->text();
        return texts;
    }
    int litStars(int row)
    {
        table()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
        ui::TableViewCell* cell = table()->cellForRowAtIndexPath({0, row});
        return ui::test::litStars(cell ? cell->contentView() : nullptr);
    }
};

}  // namespace

TEST_F(SchoolListTest, ParametersByRegionModeAndFix)
{
    pagedAnswers();
    struct Case {
        const char* name;
        bool fix;
        bool picked;
        QString province, city, county, lon, lat;
    };
    const QString noFix = "0.000000";
    const std::vector<Case> cases = {
        {"location, no fix", false, false, "", "", "", noFix, noFix},
        {"location, fix", true, false, "四川省", "成都市", "锦江区", fixText(104.089), fixText(30.6465)},
        {"picked, no fix", false, true, "四川", "成都", "青羊区", noFix, noFix},
        {"picked, fix", true, true, "四川", "成都", "青羊区", fixText(104.089), fixText(30.6465)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BMKPoiManager::resetForTesting();
        standin->clearRequests();
        if (c.fix)
            locate(30.6465, 104.089, "四川省", "成都市", "锦江区");
        openList();
        if (c.picked) {
            list->provinceCitySelect("四川", "成都", "青羊区");
            waitSettled();
        }
        const QJsonObject p = lastParams();
        EXPECT_EQ(p.value("uid").toString(), "xueyuan01");
        EXPECT_EQ(p.value("schoolcode").toString(), "JX028010");
        for (const auto& [key, value] : {std::pair{"province", c.province}, {"city", c.city}, {"county", c.county},
                                         {"lon", c.lon}, {"lat", c.lat}}) {
            ASSERT_TRUE(p.value(key).isString()) << key;
            EXPECT_EQ(p.value(key).toString(), value) << key;
        }
        EXPECT_EQ(p.value("sorttype").toString(), "3");
        EXPECT_EQ(p.value("page").toString(), "1");
        EXPECT_EQ(sent().size(), c.picked ? 2 : 1);
        // The region button names the county of the list.
        EXPECT_EQ(qobject_cast<ui::Button*>(list->outlet("poiBtn"))->titleForState(ui::ControlState::Normal),
                  c.picked ? "青羊区" : (c.fix ? "锦江区" : ""));
    }

    // A learner without a school application sends no school code at all.
    signIn(std::nullopt);
    openList();
    EXPECT_FALSE(lastParams().contains("schoolcode"));
    EXPECT_EQ(lastParams().value("uid").toString(), "xueyuan01");
}

TEST_F(SchoolListTest, SortButtons)
{
    pagedAnswers();
    openList();
    EXPECT_TRUE(sortButton(13)->isSelected());
    EXPECT_FALSE(sortButton(11)->isSelected());
    ASSERT_EQ(sent().size(), 1);

    // The selected button sends nothing.
    ui::test::tap(sortButton(13));
    ui::test::processEvents();
    EXPECT_EQ(sent().size(), 1);

    struct Case {
        int tag;
        QString sorttype;
        int selected;
    };
    for (const Case& c : {Case{11, "1", 11}, Case{12, "2", 12}, Case{13, "3", 13}}) {
        SCOPED_TRACE(c.tag);
        dragToEnd();
        ASSERT_EQ(lastParams().value("page").toString(), "2");
        ui::test::tap(sortButton(c.tag));
        waitSettled();
        EXPECT_EQ(lastParams().value("sorttype").toString(), c.sorttype);
        EXPECT_EQ(lastParams().value("page").toString(), "1");
        for (int tag : {11, 12, 13})
            EXPECT_EQ(sortButton(tag)->isSelected(), tag == c.selected) << tag;
        EXPECT_EQ(rowNames().first(), QStringLiteral("s%1p1-0").arg(c.sorttype));
        EXPECT_EQ(list->dataArr().size(), 10);
    }

    // Another sender only pulls down again, in the same order.
    const qsizetype before = sent().size();
    ui::View stranger;
    stranger.setTag(99);
    list->sortBtnClick(&stranger);
    waitSettled();
    EXPECT_EQ(sent().size(), before + 1);
    EXPECT_EQ(lastParams().value("sorttype").toString(), "3");
    EXPECT_EQ(lastParams().value("page").toString(), "1");
    EXPECT_TRUE(sortButton(13)->isSelected());
}

// The lists by region share their paging: the school list and the exam-place list.
struct RegionList {
    const char* identifier;
    const char* code;
};

void PrintTo(const RegionList& list, std::ostream* os)
{
    *os << list.identifier << " " << list.code;
}

class RegionListPagingTest : public SchoolListTest, public ::testing::WithParamInterface<RegionList> {
protected:
    void SetUp() override
    {
        SchoolListTest::SetUp();
        listIdentifier = QString::fromLatin1(GetParam().identifier);
        listCode = QString::fromLatin1(GetParam().code);
    }
};

INSTANTIATE_TEST_SUITE_P(BothLists, RegionListPagingTest,
                         ::testing::Values(RegionList{"SchoolSelViewController", "KRQM3030"},
                                           RegionList{"ExamListViewController", "KRQM3090"}),
                         [](const ::testing::TestParamInfo<RegionList>& param) { return std::string(param.param.code); });

TEST_P(RegionListPagingTest, OutcomesShowNothingButTheRowsAndAlwaysSettle)
{
    struct Case {
        const char* name;
        std::function<standin::Reply()> reply;  // none: a transport failure
        int rowsAfterLoadMore;
        QString nextPage;  // what the following load-more asks for
    };
    auto body = [](const QByteArray& json) {
        standin::Reply reply;
        reply.body = json;
        return reply;
    };
    const std::vector<Case> cases = {
        {"accepted", [] { return standin::Reply::answer("1", "", schools("more", 3)); }, 13, "3"},
        {"refused", [] { return standin::Reply::answer("0", "服务繁忙"); }, 10, "2"},
        {"transport failure", nullptr, 10, "2"},
        {"\"datas\" absent", [&] { return body(R"({"code":"1","msg":""})"); }, 10, "3"},
        {"\"datas\" empty", [] { return standin::Reply::answer("1", ""); }, 10, "3"},
        {"\"datas\" not a list", [&] { return body(R"({"code":"1","msg":"","datas":"x"})"); }, 10, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceConfig::setBaseURL(standin->baseUrl());
        standin->clearRequests();
        answer(listCode, standin::Reply::answer("1", "", schools("first", 10)));
        openList();
        ASSERT_EQ(list->dataArr().size(), 10);
        ui::ProgressHUD::clearHistory();

        if (c.reply)
            answer(listCode, c.reply());
        else
            ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
        dragToEnd();
        EXPECT_EQ(list->dataArr().size(), c.rowsAfterLoadMore);
        EXPECT_EQ(table()->numberOfRowsInSection(0), c.rowsAfterLoadMore);
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        for (const auto& event : ui::ProgressHUD::history())
            EXPECT_NE(event.kind, ui::ProgressHUD::Kind::Error) << event.text.toStdString();
        EXPECT_FALSE(list->ctrl_Refresh()->isRefreshing());

        // A page that did not arrive is asked for again.
        ServiceConfig::setBaseURL(standin->baseUrl());
        answer(listCode, standin::Reply::answer("1", "", schools("next", 1)));
        dragToEnd();
        EXPECT_EQ(lastParams().value("page").toString(), c.nextPage);
    }
}

TEST_F(SchoolListTest, RowsShowTheirRecordsByTheRules)
{
    struct Case {
        const char* name;
        QJsonObject record;
        int stars;
        QString enrolment;
        QString distance;
    };
    const QJsonValue null = QJsonValue::Null;
    const std::vector<Case> cases = {
        {"level 3", {{"level", "3"}, {"trainnum", "120"}, {"traintime", "64"}, {"distance", "1500"}}, 3,
         "(已有120人报名,64学时)", "1Km500m"},
        {"level null", {{"level", null}, {"trainnum", null}, {"traintime", null}, {"distance", null}}, 0,
         "(已有人报名,学时)", "0Km0m"},
        {"level absent", QJsonObject{}, 0, "(已有0人报名,0学时)", "暂无距离"},
        {"level abc", {{"level", "abc"}, {"trainnum", 35}, {"distance", 999}}, 0, "(已有35人报名,0学时)", "0Km999m"},
        {"level 7", {{"level", 7}}, 5, "(已有0人报名,0学时)", "暂无距离"},
    };
    QJsonArray records;
    for (const Case& c : cases) {
        QJsonObject record = c.record;
        record["schoolname"] = QString::fromUtf8(c.name);
        record["address"] = "成都市武侯区佳灵路8号";
        records.append(record);
    }
    answer("KRQM3030", standin::Reply::answer("1", "", records));
    openList();
    ui::test::screenshot(window(), "school_list_row_rules");
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[size_t(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowTexts(i), (QStringList{c.name, c.enrolment, c.distance, "地址:成都市武侯区佳灵路8号"}));
        EXPECT_EQ(litStars(i), c.stars);
    }
}

TEST_F(SchoolListTest, ChoosingASchoolAnnouncesItBeforeThePop)
{
    answer("KRQM3030", standin::Reply::answer("1", "", QJsonArray{QJsonObject{{"schoolname", QJsonValue::Null},
                                                                                {"schoolcode", QJsonValue::Null}},
                                                                    QJsonObject{{"schoolname", "成都蜀风驾校"},
                                                                                {"schoolcode", "JX028010"}}}));
    QList<QVariant> announced;
    QList<ui::ViewController*> topWhenAnnounced;
    QObject observer;
    ui::NotificationCenter::defaultCenter().addObserver(&observer, "ChangeSchoolNTF", [&](const ui::Notification& n) {
        announced << n.object;
        topWhenAnnounced << nav->topViewController();
    });

    // Back posts nothing.
    openList();
    ui::test::tap(list->view()->viewWithTag(19911022));
    ui::test::advance(1000);
    EXPECT_EQ(nav->topViewController(), opener);
    EXPECT_TRUE(announced.isEmpty());

    for (int row : {0, 1}) {
        openList();
        ui::test::tap(table()->cellForRowAtIndexPath({0, row}));
        ui::test::processEvents();
        ASSERT_EQ(announced.size(), row + 1);
        EXPECT_EQ(topWhenAnnounced.last(), list) << "the observer ran before the pop";
        ui::test::advance(1000);
        EXPECT_EQ(nav->topViewController(), opener);
    }
    EXPECT_EQ(announced[0].toMap(), (QVariantMap{{"schoolName", ""}, {"schoolCode", ""}}));
    EXPECT_EQ(announced[1].toMap(), (QVariantMap{{"schoolName", "成都蜀风驾校"}, {"schoolCode", "JX028010"}}));
}

TEST_F(SchoolListTest, ARegionPickAfterTwoLoadMoresStartsOverAtPageOne)
{
    standin::DemoSchools::install(*standin);
    locate(30.6465, 104.089, "四川省", "成都市", "锦江区");
    openList();
    // The district's schools, nearest first.
    ASSERT_EQ(list->dataArr().size(), 3);
    for (qsizetype i = 0; i < list->dataArr().size(); ++i) {
        EXPECT_EQ(list->dataArr().at(i).value("county").toString(), "锦江区");
        if (i > 0) {
            EXPECT_LE(list->dataArr().at(i - 1).value("distance").toString().toInt(),
                      list->dataArr().at(i).value("distance").toString().toInt());
        }
    }
    ASSERT_TRUE(waitForLogos());
    ui::test::screenshot(window(), "school_list_by_location");
    dragToEnd();
    dragToEnd();
    EXPECT_EQ(lastParams().value("page").toString(), "3");
    EXPECT_EQ(list->pageNum(), 3);
    EXPECT_EQ(list->dataArr().size(), 3);

    // The region button's picker: 四川 / 成都 / 青羊区.
    ui::test::tap(qobject_cast<ui::Button*>(list->outlet("poiBtn")));
    ui::test::advance(1000);
    auto* picker = qobject_cast<ProvinceCityViewController*>(nav->topViewController());
    ASSERT_NE(picker, nullptr);
    auto* pickerTable = picker->view()->findChild<ui::TableView*>();
    auto* upButton = qobject_cast<ui::Button*>(picker->outlet("upSelBtn"));
    ui::test::tap(upButton);
    ui::test::tap(upButton);
    for (int row : {22, 0, 1})
        tapRow(pickerTable, row);
    ui::test::tapButton(picker->view(), "确定");
    ui::test::advance(1000);
    EXPECT_EQ(nav->topViewController(), list);
    waitSettled();

    const QJsonObject p = lastParams();
    EXPECT_EQ(p.value("page").toString(), "1");
    EXPECT_EQ(p.value("county").toString(), "青羊区");
    EXPECT_EQ(p.value("lat").toString(), fixText(30.6465));
    EXPECT_EQ(list->dataArr().size(), 3);
    EXPECT_EQ(list->dataArr().first().value("county").toString(), "青羊区");
    EXPECT_TRUE(list->dataArr().first().contains("distance"));
}

TEST_F(SchoolListTest, ScreenshotAfterPickingJinjiangWithTheFooter)
{
    standin::DemoSchools::install(*standin);
    openList();
    list->provinceCitySelect("四川", "成都", "锦江区");
    waitSettled();
    // Three automatic loads, then the footer's own text.
    for (int i = 0; i < 3; ++i)
        dragToEnd();
    table()->setContentOffset({0, table()->maximumContentOffset().y});
    EXPECT_EQ(list->ctrl_Refresh()->footerText(), "没有更多了");
    ASSERT_TRUE(waitForLogos());
    ui::test::screenshot(window(), "school_list_jinjiang_footer");
    table()->setContentOffset({0, 0});
    ASSERT_TRUE(waitForLogos());
    ui::test::screenshot(window(), "school_list_jinjiang");
    EXPECT_EQ(list->dataArr().first().value("county").toString(), "锦江区");
}
