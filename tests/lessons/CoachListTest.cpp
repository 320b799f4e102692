// The coach list: parameters, the skip rule, the school switch, the filter screen, the rows.
#include "LessonsFixture.h"

#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherCell.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/KTTeacherSelectedViewController.h"
#include "platform/lists/TableView.h"
#include "platform/system/NotificationCenter.h"
#include "platform/text/DateText.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace lessons_test {
namespace {

class CoachListTest : public LessonsTest {
protected:
    void SetUp() override
    {
        LessonsTest::SetUp();
        standin::DemoLessons::install(*standin);
    }
    KTOrderTeacherViewController* openCoaches(const QJsonValue& typeid_ = "1")
    {
        auto type = KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", typeid_}, {"typename", "普通班"}});
        auto* list = open<KTOrderTeacherViewController>("KTOrderTeacherViewController",
                                                       [type](KTOrderTeacherViewController* s) { s->setAModel(type); });
        EXPECT_TRUE(waitForCount("KRQM3020", 1));
        quietPeriod();
        return list;
    }
    static QString headerSchool(KTOrderTeacherViewController* list)
    {
        ui::View* header = list->tab_List()->headerViewForSection(0);
        for (ui::Label* label : header ? header->findChildren<ui::Label*>() : QList<ui::Label*>())
            if (label->text().startsWith("   驾校名称："))
                return label->text();
        return {};
    }
    static ui::Button* switchButton(KTOrderTeacherViewController* list)
    {
        ui::View* header = list->tab_List()->headerViewForSection(0);
        return header ? header->viewWithTag<ui::Button>(KTOrderTeacherViewController::kSwitchTag) : nullptr;
    }
    void returnTo(ui::ViewController* screen)
    {
        nav->popToViewController(screen, false);
        ui::test::advance(500);
        quietPeriod();
    }
};

TEST_F(CoachListTest, FilterTagsGiveTheSentValues)
{
    KTOrderTeacherViewController* list = openCoaches();
    const QJsonObject first = lastParams("KRQM3020");
    EXPECT_EQ(first, (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}, {"ordertype", "1"}, {"subject", "2"},
                                  {"date", "2016-03-07"}, {"sex", ""}, {"teachage", "0"}, {"star", "0"}}));
    EXPECT_EQ(list->subject2()->titleColorForState(ui::ControlState::Normal), QColor("#50ACCE"));
    EXPECT_EQ(list->subject3()->titleColorForState(ui::ControlState::Normal), QColor(Qt::black));

    struct Case {
        int offset;  // the same offset in each group
        const char* sex;
        const char* years;
        const char* stars;
    };
    const std::vector<Case> cases = {{0, "", "0", "0"}, {1, "男", "1", "1"}, {2, "女", "2", "2"},
                                     {3, "女", "3", "3"}, {4, "女", "5", "4"}, {5, "女", "6", "5"}};
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    for (const Case& c : cases) {
        session->setIndex_Sex(KTOrderTeacherViewController::kSexTag + c.offset);
        session->setIndex_Age(KTOrderTeacherViewController::kAgeTag + c.offset);
        session->setIndex_Star(KTOrderTeacherViewController::kStarTag + c.offset);
        const QJsonObject params = list->requestParameters();
        EXPECT_EQ(params.value("sex").toString(), c.sex) << c.offset;
        EXPECT_EQ(params.value("teachage").toString(), c.years) << c.offset;
        EXPECT_EQ(params.value("star").toString(), c.stars) << c.offset;
    }
}

TEST_F(CoachListTest, UnsetTypeOrSchoolIsLeftOut)
{
    signIn(true, QString(), QString());
    KTSingletonClass::shareSingletonClass()->setObj_UserInfo(std::shared_ptr<KTUserInfo>(
        KTUserInfo::withAnswer(QJsonObject{{"uid", "xueyuan01"}, {"userapps", QJsonArray{}}})));
    answer("KRQM3020", standin::Reply::answer("1", "", {}));
    openCoaches(QJsonValue::Null);
    const QJsonObject params = lastParams("KRQM3020");
    EXPECT_FALSE(params.contains("schoolcode"));
    EXPECT_FALSE(params.contains("ordertype"));
    EXPECT_EQ(params.value("uid").toString(), "xueyuan01");
}

TEST_F(CoachListTest, SkipRuleAsksOnlyWhenAParameterChanged)
{
    KTOrderTeacherViewController* list = openCoaches();
    EXPECT_EQ(sentCount("KRQM3020"), 1);  // first showing
    const int firstRows = int(list->arr_DataSouce().size());
    EXPECT_GT(firstRows, 0);
    ui::test::screenshot(window(), "lessons_coach_list_subject2");

    // Unchanged return from the coach page.
    list->didSelectRowAtIndexPath(list->tab_List(), {0, 0});
    ui::test::advance(500);
    EXPECT_NE(nav->topViewController(), list);
    returnTo(list);
    EXPECT_EQ(sentCount("KRQM3020"), 1);
    EXPECT_EQ(int(list->arr_DataSouce().size()), firstRows);

    // "科目三", then "科目三" again.
    ui::test::tap(list->subject3());
    EXPECT_EQ(list->arr_DataSouce().size(), 0);  // no row outlives its record
    EXPECT_EQ(list->tab_List()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(waitForCount("KRQM3020", 2));
    quietPeriod();
    EXPECT_EQ(lastParams("KRQM3020").value("subject").toString(), "3");
    EXPECT_EQ(list->subject3()->titleColorForState(ui::ControlState::Normal), QColor("#50ACCE"));
    ASSERT_GT(list->arr_DataSouce().size(), 0);
    EXPECT_EQ(list->arr_DataSouce().first()->subject(), "3");
    ui::test::screenshot(window(), "lessons_coach_list_subject3");
    ui::test::tap(list->subject3());
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3020"), 2);

    // Filter: back leaves it, save with "女" asks again.
    list->performSegue("SEGUE_PUSH_TeacherSelected", nullptr);
    ui::test::advance(500);
    auto* filter = qobject_cast<KTTeacherSelectedViewController*>(nav->topViewController());
    ASSERT_NE(filter, nullptr);
    ui::test::tapTag(filter->view(), 19911034);
    ui::test::tapTag(filter->view(), 19911022);
    ui::test::advance(500);
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3020"), 2);
    list->performSegue("SEGUE_PUSH_TeacherSelected", nullptr);
    ui::test::advance(500);
    filter = qobject_cast<KTTeacherSelectedViewController*>(nav->topViewController());
    ui::test::tapTag(filter->view(), 19911034);
    ui::test::tapTag(filter->view(), 19911023);
    ui::test::advance(500);
    ASSERT_TRUE(waitForCount("KRQM3020", 3));
    EXPECT_EQ(lastParams("KRQM3020").value("sex").toString(), "女");
    quietPeriod();

    // A transport failure is forgotten: the next return asks again.
    answer("KRQM3020", closed());
    ui::test::tap(list->subject2());
    ASSERT_TRUE(settle([] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Error; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
    EXPECT_EQ(sentCount("KRQM3020"), 4);
    EXPECT_EQ(list->tab_List()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(list->dic_Temp().has_value());
    standin::DemoLessons::install(*standin);
    list->didSelectRowAtIndexPath(list->tab_List(), {0, 0});  // no row: nothing opens
    EXPECT_EQ(nav->topViewController(), list);
    list->viewWillAppear(false);
    ASSERT_TRUE(waitForCount("KRQM3020", 5));
    quietPeriod();

    // The next day changes "date".
    list->viewWillAppear(false);
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3020"), 5);
    ui::test::advance(24 * 3600 * 1000LL);
    list->viewWillAppear(false);
    ASSERT_TRUE(waitForCount("KRQM3020", 6));
    EXPECT_EQ(lastParams("KRQM3020").value("date").toString(), "2016-03-08");
}

TEST_F(CoachListTest, ChangeSchoolNoticeTakesOnlyAWellFormedOtherSchool)
{
    KTOrderTeacherViewController* list = openCoaches();
    const int rows = int(list->arr_DataSouce().size());
    auto& centre = ui::NotificationCenter::defaultCenter();

    // Malformed objects are ignored.
    for (const QVariant& bad : {QVariant(), QVariant("JX028002"), QVariant(QVariantMap{{"schoolName", "x"}}),
                                QVariant(QVariantMap{{"schoolCode", ""}, {"schoolName", "x"}}),
                                QVariant(QVariantMap{{"schoolCode", 28002}, {"schoolName", "x"}})}) {
        centre.post("ChangeSchoolNTF", bad);
    }
    // The school in use keeps the rows.
    centre.post("ChangeSchoolNTF", QVariantMap{{"schoolCode", "JX028010"}, {"schoolName", "成都蜀风驾校"}});
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3020"), 1);
    EXPECT_EQ(int(list->arr_DataSouce().size()), rows);
    EXPECT_EQ(list->schoolCode(), "JX028010");

    centre.post("ChangeSchoolNTF", QVariantMap{{"schoolCode", "JX028002"}, {"schoolName", "成都东门驾校"}});
    EXPECT_EQ(list->tab_List()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(headerSchool(list), "   驾校名称：成都东门驾校");
    ASSERT_TRUE(waitForCount("KRQM3020", 2));
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3020"), 2);
    EXPECT_EQ(lastParams("KRQM3020").value("schoolcode").toString(), "JX028002");
    EXPECT_GT(list->arr_DataSouce().size(), 0);
    ui::test::screenshot(window(), "lessons_coach_list_after_switch");

    // The timetable opened afterwards gets the new school.
    auto* cell = qobject_cast<KTTeacherCell*>(list->tab_List()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    cell->buttonClicked();
    ui::test::advance(500);
    auto* timetable = qobject_cast<KTTeacherOrderViewController*>(nav->topViewController());
    ASSERT_NE(timetable, nullptr);
    EXPECT_EQ(timetable->str_SchoolCode(), "JX028002");
    EXPECT_EQ(timetable->aModel(), list->arr_DataSouce().first());
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->currentSchoolCode(), "JX028010");
}

TEST_F(CoachListTest, SwitchButtonOnlyForLearnersOfSeveralSchools)
{
    signIn(false);
    KTOrderTeacherViewController* list = openCoaches();
    ASSERT_NE(switchButton(list), nullptr);
    EXPECT_TRUE(switchButton(list)->hidden());

    signIn(true);
    list->tab_List()->reloadData();
    ASSERT_FALSE(switchButton(list)->hidden());
    EXPECT_EQ(switchButton(list)->titleForState(ui::ControlState::Normal), "切换");
    ui::test::tap(switchButton(list));
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController()->storyboardIdentifier(), "SchoolSelViewController");
}

TEST_F(CoachListTest, FilterScreenColoursSavesAndLeaves)
{
    KTOrderTeacherViewController* list = openCoaches();
    list->performSegue("SEGUE_PUSH_TeacherSelected", nullptr);
    ui::test::advance(500);
    auto* filter = qobject_cast<KTTeacherSelectedViewController*>(nav->topViewController());
    ASSERT_NE(filter, nullptr);
    const QColor orange("#F18A39"), grey(85, 85, 85);
    auto colourOf = [&](int tag) {
        return filter->view_Back()->viewWithTag<ui::Button>(tag)->titleColorForState(ui::ControlState::Normal);
    };
    for (int tag : {19911032, 19911042, 19911052})
        EXPECT_EQ(colourOf(tag), orange) << tag;
    EXPECT_EQ(colourOf(19911046), grey);

    ui::test::tapTag(filter->view(), 19911046);  // fifth teaching-years button
    ui::test::tapTag(filter->view(), 19911055);
    EXPECT_EQ(colourOf(19911046), orange);
    EXPECT_EQ(colourOf(19911042), grey);
    EXPECT_EQ(colourOf(19911055), orange);
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->index_Age(), 19911042);  // not saved yet
    ui::test::screenshot(window(), "lessons_coach_filter");
    ui::test::tapTag(filter->view(), 19911023);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->index_Age(), 19911046);
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->index_Star(), 19911055);
    ASSERT_TRUE(waitForCount("KRQM3020", 2));
    EXPECT_EQ(lastParams("KRQM3020").value("teachage").toString(), "5");
    EXPECT_EQ(lastParams("KRQM3020").value("star").toString(), "3");
}

TEST_F(CoachListTest, CoachRowsStarsPictureAndBadValues)
{
    const int fetched = ui::ImageLoader::shared().fetchCount();
    answer("KRQM3020",
           standin::Reply::json(accepted(QJsonArray{
               QJsonObject{{"coachid", "A"}, {"coachname", "王建国"}, {"coachsex", "男"}, {"coachstar", "0"},
                           {"mobile", "13900000000"}, {"teachage", "12"}, {"coachimg", "ftp://host/a.png"}},
               QJsonObject{{"coachid", "B"}, {"coachname", "张静"}, {"coachsex", "女"}, {"coachstar", "3"}, {"teachage", 5}},
               QJsonObject{{"coachid", "C"}, {"coachname", QJsonValue::Null}, {"coachstar", "7"}, {"mobile", 139}},
               QJsonValue("not a record")})));
    KTOrderTeacherViewController* list = openCoaches();
    ASSERT_EQ(list->arr_DataSouce().size(), 4);
    struct Row {
        QString nameSex, mobile, years;
        int lit;
    };
    const std::vector<Row> rows = {{"王建国（男）", "电话：13900000000", "教龄：12年", 0},
                                   {"张静（女）", "电话：", "教龄：5年", 3},
                                   {"（）", "电话：139", "教龄：0年", 5},
                                   {"（）", "电话：", "教龄：0年", 0}};
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* cell = qobject_cast<KTTeacherCell*>(list->tab_List()->cellForRowAtIndexPath({0, i}));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->lab_NameSex()->text(), rows[i].nameSex) << i;
        EXPECT_EQ(cell->lab_Mobile()->text(), rows[i].mobile) << i;
        EXPECT_EQ(cell->lab_Teachage()->text(), rows[i].years) << i;
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(cell->view_Star()->viewWithTag<ui::ImageView>(19991022 + s)->isHighlighted(), s < rows[i].lit)
                << i << " star " << s;
    }
    EXPECT_EQ(ui::ImageLoader::shared().fetchCount(), fetched);  // ftp is never fetched
}

TEST_F(CoachListTest, ListShowsTheFirstCoachesUpToTheCeiling)
{
    const int ceiling = 2000;  // rows a list holds at most
    QJsonArray coaches;
    for (int i = 0; i < ceiling + 500; ++i)
        coaches.append(QJsonObject{{"coachid", QString::number(i)}, {"coachname", QString("教练%1").arg(i)}, {"coachsex", "男"}});
    answer("KRQM3020", standin::Reply::json(accepted(coaches)));
    KTOrderTeacherViewController* list = openCoaches();
    ui::TableView* table = list->tab_List();
    EXPECT_EQ(table->numberOfRowsInSection(0), ceiling);
    table->setContentOffset({0, table->maximumContentOffset().y});
    ui::test::processEvents();
    auto* last = qobject_cast<KTTeacherCell*>(table->cellForRowAtIndexPath({0, ceiling - 1}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->lab_NameSex()->text(), QString("教练%1（男）").arg(ceiling - 1));
}

TEST_F(CoachListTest, RefusalAlertGoesBackToTheTypes)
{
    answer("KRQM3020", standin::Reply::answer("0", "暂无教练"));
    auto type = KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", "1"}});
    open<KTOrderTeacherViewController>("KTOrderTeacherViewController",
                                       [type](KTOrderTeacherViewController* s) { s->setAModel(type); });
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), "暂无教练");
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), base);
}

TEST_F(CoachListTest, ShortScreenStretchesTheListToTheFoot)
{
    useShortScreen();
    KTOrderTeacherViewController* list = openCoaches();
    EXPECT_EQ(list->tab_List()->frame(), (ui::Rect{0, 64, 320, 416}));
    ui::test::screenshot(window(), "lessons_coach_list_320x480");
}

}  // namespace
}  // namespace lessons_test
