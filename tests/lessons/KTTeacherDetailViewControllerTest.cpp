// The coach page: the request, the header, the description's layout, the comment rows and
// their marks, bad answers, the hand-over from the coach list.
#include "LessonsFixture.h"

#include "core/Read.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_TeacherCommentModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeachCommenView.h"
#include "lessons/KTTeacherDetailViewController.h"
#include "shared/TextGrowth.h"
#include "lessons/KTZ_Common.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "support/Stars.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace lessons_test {
namespace {

// Every line of a text 20 points high, "2015年" one line; "LONG" stands for a text far taller
// than the block may grow.
float linesOf20(const QString& text, const QFont&, float)
{
    if (text.isEmpty())
        return 0;
    if (text == "LONG")
        return 2000;
    return 20.0f * float(text.count('\n') + 1);
}

QJsonObject comment(const QJsonValue& text, int attitude = 4, int health = 4, int skill = 4)
{
    return QJsonObject{{"sendername", "王小明"}, {"datetime", "2016-03-01 10:20"}, {"comment", text},
                       {"attitude", QString::number(attitude)}, {"health", QString::number(health)},
                       {"skill", QString::number(skill)}};
}

QJsonObject coachRecord(const QJsonValue& description, const QJsonValue& comments = QJsonArray{},
                        const QJsonValue& stars = "3")
{
    return QJsonObject{{"coachid", "JL01001"}, {"coachname", "王建国"}, {"coachsex", "男"}, {"coachstar", stars},
                       {"teachage", "12"}, {"mobile", "13928010000"}, {"coachimg", QJsonValue::Null},
                       {"description", description}, {"comments", comments}};
}

class TeacherDetailTest : public LessonsTest {
protected:
    void TearDown() override
    {
        TextGrowth::setMeasurer({});
        LessonsTest::TearDown();
    }
    KTTeacherDetailViewController* openPage(const standin::Reply& reply, const QString& school = "JX028010")
    {
        answer("KRQM3025", reply);
        const qsizetype before = sentCount("KRQM3025");
        auto coach = KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}}, "2");
        auto* page = open<KTTeacherDetailViewController>("KTTeacherDetailViewController", [&](auto* s) {
            s->setAModel(coach);
            s->setStr_SchoolCode(school);
        });
        EXPECT_TRUE(waitForCount("KRQM3025", before + 1));
        quietPeriod();
        return page;
    }
    KTTeacherDetailViewController* openWith(const QJsonObject& record)
    {
        return openPage(standin::Reply::json(accepted(QJsonArray{record})));
    }
    static ui::Label* label(KTTeacherDetailViewController* page, const char* name)
    {
        return page->outlet<ui::Label>(name);
    }
    static float height(KTTeacherDetailViewController* page, const char* name)
    {
        return page->outlet(name)->frame().height;
    }
    static QList<KTTeachCommenView*> commentViewsIn(ui::TableViewCell* cell)
    {
        QList<KTTeachCommenView*> views;
        for (ui::View* view : cell->contentView()->subviews())
            if (auto* c = qobject_cast<KTTeachCommenView*>(view))
                views << c;
        return views;
    }
};

TEST_F(TeacherDetailTest, AsksOnceWithTheLearnersSchoolAndTheListsSchoolAndFillsTheHeader)
{
    const QJsonArray comments{comment("教练很耐心。"), comment("迟到了。", 1, 2, 2)};
    KTTeacherDetailViewController* page = openWith(coachRecord("国家一级驾驶教练员。", comments));
    EXPECT_EQ(sentCount("KRQM3025"), 1);
    const QJsonObject params = lastParams("KRQM3025");
    EXPECT_EQ(params.keys(), (QStringList{"coachid", "coachschoolcode", "schoolcode", "uid"}));
    EXPECT_EQ(params.value("uid").toString(), "xueyuan01");
    EXPECT_EQ(params.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(params.value("coachid").toString(), "JL01001");
    EXPECT_EQ(label(page, "lab_NameSex")->text(), "王建国（男）");
    EXPECT_EQ(label(page, "lab_Teachage")->text(), "教龄：12年");
    EXPECT_EQ(label(page, "lab_Mobile")->text(), "电话：13928010000");
    EXPECT_EQ(label(page, "lab_Contain")->text(), "国家一级驾驶教练员。");
    EXPECT_EQ(page->outlet<ui::ImageView>("headImg")->image().name(), "E_LearnTeacherCell_Img");
    EXPECT_EQ(ui::test::litStars(page->outlet("view_Star")), 3);
    ASSERT_EQ(page->tab_List()->numberOfRowsInSection(0), 2);
    auto* first = qobject_cast<KTTeachCommenView*>(page->arr_DataSouce()[0]->view_Temp());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lab_Name()->text(), "王小明");
    EXPECT_EQ(first->lab_Time()->text(), "2016-03-01 10:20");
    EXPECT_EQ(first->lab_Commen()->text(), "教练很耐心。");
    EXPECT_EQ(first->lab_CommenSelected()->text(), "好评");
    ui::test::screenshot(window(), "lessons_coach_page_short_description");

    ui::test::tapTag(page->view(), 19911022);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), base);
}

TEST_F(TeacherDetailTest, MarkFromTheSumOfTheThreeStars)
{
    struct Case {
        int attitude, health, skill;
        const char* mark;
    };
    const Case cases[] = {{0, 0, 0, "差评"}, {1, 2, 2, "差评"}, {2, 2, 2, "中评"},
                          {4, 4, 3, "中评"}, {4, 4, 4, "好评"}, {5, 5, 5, "好评"}};
    for (const Case& c : cases) {
        auto record = KTE_TeacherCommentModel::withAnswer(comment("好", c.attitude, c.health, c.skill));
        std::unique_ptr<KTTeachCommenView> view(KTTeachCommenView::insatllCommenView(*record));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->str_Mark(), c.mark) << c.attitude << c.health << c.skill;
        EXPECT_EQ(view->lab_CommenSelected()->text(), c.mark);
    }
}

TEST_F(TeacherDetailTest, DescriptionBlockGrowsWithItsTextByAtMost120)
{
    TextGrowth::setMeasurer(linesOf20);
    struct Case {
        const char* what;
        QJsonValue description;
        float growth;
    };
    const Case cases[] = {
        {"one line", "一行", 0},         {"four lines", "1\n2\n3\n4", 60}, {"very long", "LONG", 120},
        {"empty", "", 0},                {"null", QJsonValue::Null, 0},    {"absent", QJsonValue::Undefined, 0},
    };
    for (const Case& c : cases) {
        QJsonObject record = coachRecord(c.description);
        if (c.description.isUndefined())
            record.remove("description");
        KTTeacherDetailViewController* page = openWith(record);
        const float g = c.growth;
        EXPECT_EQ(height(page, "view_Middle"), 95 + g) << c.what;
        EXPECT_EQ(page->outlet("lab_Common")->frame().y, 72 + g) << c.what;
        EXPECT_EQ(height(page, "imgV_ContainBack"), 26 + g) << c.what;
        EXPECT_EQ(height(page, "lab_Contain"), 26 + g) << c.what;
        EXPECT_TRUE(page->outlet<ui::ImageView>("imgV_ContainBack")->image().isStretchable());
        const ui::Rect middle = page->outlet("view_Middle")->frame();
        const ui::Rect list = page->tab_List()->frame();
        EXPECT_EQ(list.y, middle.y + middle.height) << c.what;
        EXPECT_EQ(list.y + list.height, 568) << c.what;
        // Only the heights and the title's top move.
        EXPECT_EQ(page->outlet("lab_Contain")->frame().x, 15);
        EXPECT_EQ(page->outlet("lab_Contain")->frame().width, 290);
        nav->popToRootViewController(false);
        ui::test::advance(500);
    }

    // The same text again changes nothing, even what was moved since.
    KTTeacherDetailViewController* page = openWith(coachRecord("1\n2\n3"));
    ui::View* middle = page->outlet("view_Middle");
    middle->setFrame({0, 154, 320, 10});
    page->setStr_Content("1\n2\n3");
    EXPECT_EQ(middle->frame().height, 10);
    page->setStr_Content("1\n2");
    EXPECT_EQ(middle->frame().height, 115);
}

TEST_F(TeacherDetailTest, CommentRowsAreSeventyHighPlusTheirGrowth)
{
    TextGrowth::setMeasurer(linesOf20);
    KTTeacherDetailViewController* page = openWith(coachRecord(
        "x", QJsonArray{comment("一行"), comment("1\n2\n3"), comment(""), comment(QJsonValue::Null), comment("LONG")}));
    ASSERT_EQ(page->arr_DataSouce().size(), 5);
    const float heights[] = {70, 110, 70, 70, 70 + 1980};
    ui::TableView* table = page->tab_List();
    for (int i = 0; i < 5; ++i) {
        const auto& row = page->arr_DataSouce()[i];
        // The row's view is made when the row comes on screen.
        table->setContentOffset({0, std::min(table->rectForRowAtIndexPath({0, i}).y, table->maximumContentOffset().y)});
        ui::test::processEvents();
        auto* view = qobject_cast<KTTeachCommenView*>(row->view_Temp());
        ASSERT_NE(view, nullptr);
        const float g = heights[i] - 70;
        EXPECT_EQ(row->flt_Height(), heights[i]) << i;
        EXPECT_EQ(view->frame().height, heights[i]) << i;
        EXPECT_EQ(view->lab_Commen()->frame().height, g + 19) << i;
        EXPECT_EQ(view->imgV_Back()->frame().height, g + 60) << i;
        EXPECT_EQ(page->heightForRowAtIndexPath(page->tab_List(), {0, i}), heights[i]);
    }
    EXPECT_EQ(page->heightForRowAtIndexPath(page->tab_List(), {0, 5}), 0);
}

TEST_F(TeacherDetailTest, StarsOfTheAnswer)
{
    const std::pair<QJsonValue, int> cases[] = {{"0", 0}, {"3", 3}, {"7", 5}, {3, 3}, {QJsonValue::Null, 0}, {"x", 0}};
    for (const auto& [stars, lit] : cases) {
        KTTeacherDetailViewController* page = openWith(coachRecord("x", QJsonArray{}, stars));
        EXPECT_EQ(ui::test::litStars(page->outlet("view_Star")), lit) << stars.toVariant().toString().toStdString();
        nav->popToRootViewController(false);
        ui::test::advance(500);
    }
}

TEST_F(TeacherDetailTest, BadAnswersKeepTheStoryboardOrShowNoRows)
{
    // Refused: the alert only closes; the page keeps its storyboard texts.
    KTTeacherDetailViewController* page = openPage(standin::Reply::answer("0", "教练不存在"));
    ASSERT_NE(ui::test::topAlert(), nullptr);
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    EXPECT_EQ(ui::test::topAlert()->message(), "教练不存在");
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(label(page, "lab_NameSex")->text(), "");
    EXPECT_EQ(height(page, "view_Middle"), 95);
    EXPECT_EQ(page->tab_List()->numberOfRowsInSection(0), 0);
    nav->popToRootViewController(false);
    ui::test::advance(500);

    struct Case {
        const char* what;
        QJsonObject answer;
        const char* nameSex;  // what the header shows
        int rows;
    };
    QJsonObject nulls;
    for (const char* key : {"coachname", "coachsex", "coachstar", "teachage", "mobile", "coachimg", "description"})
        nulls.insert(key, QJsonValue::Null);
    nulls.insert("comments", QJsonArray{QJsonObject{{"sendername", QJsonValue::Null}, {"comment", 12}, {"skill", "x"}},
                                        "not a comment", QJsonValue::Null});
    const Case cases[] = {
        {"no datas", QJsonObject{{"code", "1"}}, "", 0},
        {"empty datas", accepted({}), "", 0},
        {"datas not a list", QJsonObject{{"code", "1"}, {"datas", "x"}}, "", 0},
        {"a first record that is no dictionary", accepted({"x"}), "", 0},
        {"empty comments", accepted({coachRecord("x", QJsonArray{})}), "王建国（男）", 0},
        {"comments not a list", accepted({coachRecord("x", "x")}), "王建国（男）", 0},
        {"comments absent", accepted({QJsonObject{{"coachname", "王建国"}, {"coachsex", "男"}}}), "王建国（男）", 0},
        {"null values", accepted({nulls}), "（）", 1},
    };
    for (const Case& c : cases) {
        page = openPage(standin::Reply::json(c.answer));
        EXPECT_EQ(ui::test::topAlert(), nullptr) << c.what;
        EXPECT_EQ(label(page, "lab_NameSex")->text(), c.nameSex) << c.what;
        EXPECT_EQ(page->tab_List()->numberOfRowsInSection(0), c.rows) << c.what;
        if (c.rows == 1) {
            auto* view = qobject_cast<KTTeachCommenView*>(page->arr_DataSouce()[0]->view_Temp());
            EXPECT_EQ(view->lab_Name()->text(), "");
            EXPECT_EQ(view->lab_Commen()->text(), "12");
            EXPECT_EQ(view->lab_CommenSelected()->text(), "差评");
            EXPECT_EQ(label(page, "lab_Teachage")->text(), "教龄：0年");
            EXPECT_EQ(ui::test::litStars(page->outlet("view_Star")), 0);
            EXPECT_EQ(page->outlet<ui::ImageView>("headImg")->image().name(), "E_LearnTeacherCell_Img");
        }
        nav->popToRootViewController(false);
        ui::test::advance(500);
    }

    // A transport failure leaves the page as it is.
    page = openPage(closed());
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
    EXPECT_EQ(label(page, "lab_NameSex")->text(), "");
}

TEST_F(TeacherDetailTest, EveryCellHoldsExactlyItsOwnCommentWhileScrolling)
{
    QJsonArray comments;
    for (int i = 0; i < 40; ++i)
        comments.append(QJsonObject{{"sendername", QString("学员%1").arg(i)},
                                    {"comment", i % 3 ? QString("第%1条").arg(i) : QString("第%1条\n第二行\n第三行").arg(i)},
                                    {"attitude", "4"}, {"health", "4"}, {"skill", QString::number(i % 5)}});
    KTTeacherDetailViewController* page = openWith(coachRecord("x", comments));
    ui::TableView* table = page->tab_List();
    ASSERT_EQ(table->numberOfRowsInSection(0), 40);
    auto check = [&](const char* where) {
        ui::test::processEvents();
        const QList<ui::TableViewCell*> cells = table->visibleCells();
        ASSERT_FALSE(cells.isEmpty()) << where;
        QSet<int> shown;
        for (ui::TableViewCell* cell : cells) {
            const int row = table->indexPathForCell(cell).row;
            shown << row;
            const QList<KTTeachCommenView*> held = commentViewsIn(cell);
            ASSERT_EQ(held.size(), 1) << where << " row " << row;
            EXPECT_FALSE(held.first()->hidden()) << where << " row " << row;
            EXPECT_EQ(held.first(), page->arr_DataSouce()[row]->view_Temp()) << where << " row " << row;
            EXPECT_EQ(held.first()->lab_Name()->text(), QString("学员%1").arg(row)) << where;
            const bool threeLines = row % 3 == 0;
            EXPECT_EQ(held.first()->frame().height, page->arr_DataSouce()[row]->flt_Height()) << where << " row " << row;
            EXPECT_EQ(held.first()->lab_Commen()->text().count('\n'), threeLines ? 2 : 0) << where << " row " << row;
        }
        // Views exist only for the cells the table keeps; rows off screen hold none.
        EXPECT_LE(table->findChildren<KTTeachCommenView*>().size(), cells.size() + table->reusableCellCount()) << where;
        for (int row = 0; row < page->arr_DataSouce().size(); ++row) {
            if (!shown.contains(row)) {
                EXPECT_EQ(page->arr_DataSouce()[row]->view_Temp(), nullptr) << where << " row " << row;
            }
        }
    };
    check("top");
    const float bottom = table->contentSize().height - table->frame().height;
    for (float y : {bottom / 3, bottom, bottom / 2, 0.0f, bottom}) {
        table->setContentOffset({0, y});
        check("scrolled");
    }
    table->setContentOffset({0, 0});
    check("back at the top");
}

TEST_F(TeacherDetailTest, ManyCommentsAreCutAtTheCeilingAndOnlyTheRowsOnScreenGetViews)
{
    const int ceiling = 2000;  // comments the page shows at most
    QJsonArray comments;
    for (int i = 0; i < ceiling + 500; ++i)
        comments.append(QJsonObject{{"sendername", QString("学员%1").arg(i)}, {"comment", QString("第%1条").arg(i)}});
    KTTeacherDetailViewController* page = openWith(coachRecord("x", comments));
    ui::TableView* table = page->tab_List();
    ASSERT_EQ(table->numberOfRowsInSection(0), ceiling);
    EXPECT_LT(table->findChildren<KTTeachCommenView*>().size(), 20);
    // The last comment kept is the one at the ceiling, in answer order.
    table->setContentOffset({0, table->maximumContentOffset().y});
    ui::test::processEvents();
    const auto& last = page->arr_DataSouce().last();
    auto* view = qobject_cast<KTTeachCommenView*>(last->view_Temp());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lab_Name()->text(), QString("学员%1").arg(ceiling - 1));
    EXPECT_LT(table->findChildren<KTTeachCommenView*>().size(), 20);
}

TEST_F(TeacherDetailTest, OpenedFromTheCoachListAfterASchoolChange)
{
    standin::DemoLessons::install(*standin);
    auto type = KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", "1"}, {"typename", "普通班"}});
    auto* list = open<KTOrderTeacherViewController>("KTOrderTeacherViewController",
                                                   [type](KTOrderTeacherViewController* s) { s->setAModel(type); });
    ASSERT_TRUE(waitForCount("KRQM3020", 1));
    quietPeriod();
    ui::NotificationCenter::defaultCenter().post("ChangeSchoolNTF",
                                                 QVariantMap{{"schoolCode", "JX028002"}, {"schoolName", "成都东门驾校"}});
    ASSERT_TRUE(settle([&] { return sentCount("KRQM3020") == 2 && !list->arr_DataSouce().isEmpty(); }));
    const QString coachid = Read::textOrEmpty(list->arr_DataSouce().first()->str_coachid());
    ui::test::tap(list->tab_List()->cellForRowAtIndexPath({0, 0}));
    ui::test::advance(500);
    auto* page = qobject_cast<KTTeacherDetailViewController*>(nav->topViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForCount("KRQM3025", 1));
    quietPeriod();
    const QJsonObject params = lastParams("KRQM3025");
    EXPECT_EQ(params.value("coachschoolcode").toString(), "JX028002");
    EXPECT_EQ(params.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(params.value("coachid").toString(), coachid);
    EXPECT_GT(page->tab_List()->numberOfRowsInSection(0), 0);
}

TEST_F(TeacherDetailTest, DemoCoachesHaveDescriptionsOfEveryLengthAndCommentsOfEveryMark)
{
    standin::DemoLessons::install(*standin);
    const QJsonObject data = standin::DemoLessons::load();
    int oneLine = 0, severalLines = 0, overTheLimit = 0;
    QSet<QString> marks;
    int coaches = 0;
    for (const QJsonValue& school : data["schools"].toArray()) {
        for (const QJsonValue& c : school["coaches"].toArray()) {
            ++coaches;
            const QString description = c["description"].toString();
            const float g = TextGrowth::of(description, "2015年", 290, 14);
            oneLine += g == 0 ? 1 : 0;
            severalLines += g > 0 && g < 120 ? 1 : 0;
            overTheLimit += g > 120 ? 1 : 0;
            const QJsonArray comments = c["comments"].toArray();
            EXPECT_LE(comments.size(), 8);
            for (const QJsonValue& m : comments) {
                EXPECT_FALSE(m["sendername"].toString().isEmpty());
                marks << KTTeachCommenView::markFor(m["attitude"].toString().toInt() + m["health"].toString().toInt()
                                                    + m["skill"].toString().toInt());
            }
        }
    }
    EXPECT_EQ(coaches, 20);
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(severalLines, 0);
    EXPECT_GT(overTheLimit, 0);
    EXPECT_EQ(marks, (QSet<QString>{"好评", "中评", "差评"}));

    // The long description, on the page; and a short screen.
    KTTeacherDetailViewController* page = open<KTTeacherDetailViewController>(
        "KTTeacherDetailViewController", [](auto* s) {
            s->setAModel(KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01002"}}, "2"));
            s->setStr_SchoolCode("JX028010");
        });
    ASSERT_TRUE(settle([&] { return page->tab_List()->numberOfRowsInSection(0) > 0; }));
    EXPECT_EQ(height(page, "view_Middle"), 95 + 120);
    ui::test::screenshot(window(), "lessons_coach_page_long_description");
}

TEST_F(TeacherDetailTest, ShortScreenStretchesTheListToTheFoot)
{
    useShortScreen();
    standin::DemoLessons::install(*standin);
    KTTeacherDetailViewController* page = open<KTTeacherDetailViewController>(
        "KTTeacherDetailViewController", [](auto* s) {
            s->setAModel(KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}}, "2"));
            s->setStr_SchoolCode("JX028010");
        });
    ASSERT_TRUE(settle([&] { return page->tab_List()->numberOfRowsInSection(0) > 0; }));
    const ui::Rect list = page->tab_List()->frame();
    EXPECT_EQ(list.y + list.height, 480);
    ui::test::screenshot(window(), "lessons_coach_page_320x480");
}

}  // namespace
}  // namespace lessons_test
