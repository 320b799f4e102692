// The coach timetable: parameters by opener, the grid, the header, the kept answer, booking.
#include "LessonsFixture.h"

#include "core/Read.h"
#include "lessons/KTE_LearnModel.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_SubjectModel.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/OrderRequest.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/KTView.h"
#include "platform/lists/ScrollView.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/AlertViewPrivate.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace lessons_test {
namespace {

QJsonObject workdate(const QString& date, const QJsonValue& subject, int classes, const QJsonValue& price = "120")
{
    QJsonArray duties;
    for (int i = 0; i < classes; ++i)
        duties.append(QJsonObject{{"dutyid", QString("%1-%2").arg(date).arg(i)}, {"starttime", "08:00"},
                                  {"endtime", "10:00"}, {"price", price}});
    return QJsonObject{{"date", date}, {"subject", subject}, {"duties", duties}};
}

QJsonObject coachAnswer(const QJsonArray& workdates)
{
    return LessonsTest::accepted(QJsonArray{QJsonObject{{"coachname", "王建国"}, {"coachsex", "男"}, {"coachstar", "3"},
                                                        {"teachage", "12"}, {"mobile", "13928010000"},
                                                        {"coachimg", QJsonValue::Null}, {"workdates", workdates}}});
}

class TimetableTest : public LessonsTest {
protected:
    KTTeacherOrderViewController* openFromList(const QJsonObject& answerObject = coachAnswer({}))
    {
        answer("KRQM3035", standin::Reply::json(answerObject));
        auto coach = KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}}, "3");
        auto type = KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", "2"}});
        auto* screen = open<KTTeacherOrderViewController>("KTTeacherOrderViewController", [&](auto* s) {
            s->setAModel(coach);
            s->setAModel_LearnType(type);
            s->setStr_SchoolCode("JX028010");
        });
        EXPECT_TRUE(waitForCount("KRQM3035", 1));
        quietPeriod();
        return screen;
    }
    static QList<KTView*> cells(KTTeacherOrderViewController* screen)
    {
        QList<KTView*> list;
        if (screen->gridView())
            for (ui::View* view : screen->gridView()->subviews())
                if (auto* cell = qobject_cast<KTView*>(view))
                    list << cell;
        return list;
    }
};

TEST_F(TimetableTest, ParametersByOpener)
{
    answer("KRQM3035", standin::Reply::answer("0", "x"));
    struct Case {
        const char* what;
        std::function<void(KTTeacherOrderViewController*)> prepare;
        QJsonObject params;
    };
    auto coach = KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}}, "3");
    auto type = KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", "2"}});
    auto booking = KTE_LearnModel::withAnswer(QJsonObject{{"coachid", "JL00202"}, {"subject", "2"}, {"schoolcode", "JX028002"}});
    const std::vector<Case> cases = {
        {"coach list",
         [&](KTTeacherOrderViewController* s) {
             s->setAModel(coach);
             s->setAModel_LearnType(type);
             s->setStr_SchoolCode("JX028010");
         },
         {{"uid", "xueyuan01"}, {"date", ""}, {"subject", "3"}, {"schoolcode", "JX028010"}, {"coachid", "JL01001"},
          {"coachschoolcode", "JX028010"}, {"ordertype", "2"}}},
        {"recent booking",
         [&](KTTeacherOrderViewController* s) {
             s->setAModel_Resent(booking);
             s->setStr_SchoolCode("JX028002");
         },
         {{"uid", "xueyuan01"}, {"date", ""}, {"subject", "2"}, {"schoolcode", "JX028002"}, {"coachid", "JL00202"},
          {"coachschoolcode", "JX028002"}, {"ordertype", ""}}},
        {"neither", {},
         {{"uid", "xueyuan01"}, {"date", ""}, {"subject", ""}, {"schoolcode", ""}, {"coachid", ""},
          {"coachschoolcode", ""}, {"ordertype", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        open<KTTeacherOrderViewController>("KTTeacherOrderViewController", c.prepare);
        ASSERT_TRUE(waitForCount("KRQM3035", 1));
        EXPECT_EQ(lastParams("KRQM3035"), c.params);
        quietPeriod();
        for (ui::AlertView* alert : ui::AlertViewPrivate::visibleAlerts())
            ui::test::pressAlertButton(alert->buttonTitleAtIndex(0));
        EXPECT_EQ(ui::test::topAlert(), nullptr);
    }
}

TEST_F(TimetableTest, GridGeometry)
{
    struct Case {
        const char* what;
        std::vector<int> classes;
        float gridHeight;
        std::vector<ui::Rect> blocks, cellFrames;
        float contentHeight;  // the visible height is 568 - 154 = 414
        const char* screenshot = nullptr;
    };
    const std::vector<Case> cases = {
        {"none", {}, 1, {}, {}, 415},
        {"3 and 1", {3, 1}, 165, {{0, 1, 95, 122}, {0, 124, 95, 40}},
         {{96, 1, 224, 40}, {96, 42, 224, 40}, {96, 83, 224, 40}, {96, 124, 224, 40}}, 415, "lessons_timetable"},
        {"a date without classes", {0}, 1, {{0, 1, 95, -1}}, {}, 415},
        {"taller than the view", {8, 4}, 493, {{0, 1, 95, 327}, {0, 329, 95, 163}}, {}, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonArray dates;
        for (size_t i = 0; i < c.classes.size(); ++i)
            dates.append(workdate(QString("2016-03-%1").arg(8 + i, 2, 10, QChar('0')), "2", c.classes[i]));
        standin->clearRequests();
        KTTeacherOrderViewController* screen = openFromList(coachAnswer(dates));
        ASSERT_NE(screen->gridView(), nullptr);
        EXPECT_EQ(screen->gridView()->frame(), (ui::Rect{0, 5, 320, c.gridHeight}));
        EXPECT_EQ(screen->srcl_Content()->contentSize().height, c.contentHeight);
        std::vector<ui::Rect> blocks, cellFrames;
        for (KTView* cell : cells(screen))
            (cell->mod_Class() ? cellFrames : blocks).push_back(cell->frame());
        EXPECT_EQ(blocks, c.blocks);
        if (!c.cellFrames.empty()) {
            EXPECT_EQ(cellFrames, c.cellFrames);
        }
        EXPECT_EQ(screen->srcl_Content()->frame(), (ui::Rect{0, 154, 320, 414}));
        if (c.screenshot)
            ui::test::screenshot(window(), c.screenshot);
    }
}

TEST_F(TimetableTest, PricesSubjectNamesAndTheHeader)
{
    KTTeacherOrderViewController* screen = openFromList(coachAnswer(
        {workdate("2016-03-08", "2", 1, "120"), workdate("2016-03-09", "5", 1, 85.5),
         workdate("2016-03-10", QJsonValue::Null, 1, "abc"), workdate("2016-03-11", "3", 1, QJsonValue::Null)}));
    const QStringList subjects{"科目二", "其他", "其他", "科目三"};
    const QStringList prices{"120.00元", "85.50元", "0.00元", "0.00元"};
    int block = 0, klass = 0;
    for (KTView* cell : cells(screen)) {
        QStringList texts;
        for (ui::Label* label : cell->findChildren<ui::Label*>())
            texts << label->text();
        if (!cell->mod_Class()) {
            EXPECT_EQ(texts.value(0), subjects.value(block)) << block;
            ++block;
        } else {
            EXPECT_EQ(texts.value(1), "08:00--10:00");
            EXPECT_EQ(texts.value(3), prices.value(klass)) << klass;
            ++klass;
        }
    }
    EXPECT_EQ(block, 4);
    EXPECT_EQ(klass, 4);
    EXPECT_EQ(screen->outlet<ui::Label>("lab_NameSex")->text(), "王建国（男）");
    EXPECT_EQ(screen->outlet<ui::Label>("lab_Teachage")->text(), "教龄：12年");
    EXPECT_EQ(screen->outlet<ui::Label>("lab_Mobile")->text(), "电话：13928010000");
    ui::View* stars = screen->outlet("view_Star");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stars->viewWithTag<ui::ImageView>(19991022 + i)->isHighlighted(), i < 3) << i;
    // Whatever the phone's locale, the price has a point.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(KTTeacherOrderViewController::priceText("85.5"), "85.50元");
    EXPECT_EQ(KTTeacherOrderViewController::priceText("nan"), "0.00元");
    QLocale::setDefault(before);
    EXPECT_EQ(KTTeacherOrderViewController::stringNameForKey(1), "科目一");
    EXPECT_EQ(KTTeacherOrderViewController::stringNameForKey(4), "科目四");
}

TEST_F(TimetableTest, KeptAnswerAfterEachOutcome)
{
    KTTeacherOrderViewController* good = openFromList(coachAnswer({workdate("2016-03-08", "2", 2)}));
    ASSERT_TRUE(good->dic_Request().has_value());
    EXPECT_EQ(good->dic_Request()->value("code").toString(), "1");
    EXPECT_EQ(good->arr_Class().size(), 1);

    const QJsonObject refused{{"code", "0"}, {"msg", "教练不存在"}};
    KTTeacherOrderViewController* refusedScreen = openFromList(refused);
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(refusedScreen->dic_Request(), refused);
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    EXPECT_EQ(refusedScreen->outlet<ui::Label>("lab_NameSex")->text(), "");
    EXPECT_TRUE(refusedScreen->arr_Class().isEmpty());
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), refusedScreen);  // closing it changes nothing

    for (const QJsonObject& empty : {coachAnswer({}), accepted({}), QJsonObject{{"code", "1"}, {"datas", 3}}}) {
        KTTeacherOrderViewController* screen = openFromList(empty);
        EXPECT_EQ(screen->dic_Request(), empty);
        EXPECT_TRUE(screen->arr_Class().isEmpty());
        ASSERT_NE(screen->gridView(), nullptr);
        EXPECT_EQ(screen->gridView()->frame().height, 1);
    }

    answer("KRQM3035", closed());
    auto coach = KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}}, "3");
    auto* failed = open<KTTeacherOrderViewController>("KTTeacherOrderViewController",
                                                      [&](auto* s) { s->setAModel(coach); });
    ASSERT_TRUE(settle([] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Error; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
    EXPECT_FALSE(failed->dic_Request().has_value());
    EXPECT_EQ(failed->gridView(), nullptr);
}

// A service text cannot turn round what the user reads: the direction controls it holds are
// left out of the refusal alert and of the labels that show it.
TEST_F(TimetableTest, ServiceTextsShowWithoutDirectionControls)
{
    const QChar rlo(0x202e), pdf(0x202c), lri(0x2066), pdi(0x2069);
    const QJsonObject refused{{"code", "0"}, {"msg", QString(rlo) + "教练不存在，" + lri + "请稍后再试" + pdi}};
    openFromList(refused);
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), "教练不存在，请稍后再试");
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);

    QJsonObject duty = workdate("2016-03-08", "2", 1).value("duties").toArray().at(0).toObject();
    duty.insert("starttime", QString(lri) + "08:00");
    const QJsonObject coach{{"coachname", QString(rlo) + "王建国" + pdf}, {"coachsex", "男"},
                            {"workdates", QJsonArray{QJsonObject{{"date", "2016-03-08"}, {"subject", "2"},
                                                                 {"duties", QJsonArray{duty}}}}}};
    KTTeacherOrderViewController* screen = openFromList(accepted(QJsonArray{coach}));
    EXPECT_EQ(screen->outlet<ui::Label>("lab_NameSex")->text(), "王建国（男）");
    QStringList texts;
    for (KTView* cell : cells(screen))
        for (ui::Label* label : cell->findChildren<ui::Label*>())
            texts << label->text();
    EXPECT_TRUE(texts.contains("08:00--10:00")) << texts.join(" | ").toStdString();
}

TEST_F(TimetableTest, BookingSendsEveryPressAndShowsEachOutcome)
{
    KTTeacherOrderViewController* screen = openFromList(coachAnswer({workdate("2016-03-08", "2", 2)}));
    KTView* second = nullptr;
    for (KTView* cell : cells(screen))
        if (cell->mod_Class() && cell->index_Class() == 1)
            second = cell;
    ASSERT_NE(second, nullptr);
    auto* book = second->viewWithTag<ui::Button>(KTTeacherOrderViewController::kOrderTag);
    ASSERT_NE(book, nullptr);

    answer("KRQM3040", standin::Reply::answer("1", "预约成功"));
    ui::test::tap(book);
    ASSERT_TRUE(waitForCount("KRQM3040", 1));
    EXPECT_EQ(lastParams("KRQM3040"),
              (QJsonObject{{"uid", "xueyuan01"}, {"dutyid", "2016-03-08-1"}, {"schoolcode", "JX028010"}}));
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    ui::AlertView* success = ui::test::topAlert();
    EXPECT_EQ(success->title(), "温馨提示");
    EXPECT_EQ(success->message(), "订单提交成功后，请准时参加培训，否则按爽约处理；若想取消订单，需要提前4小时。");
    EXPECT_EQ(success->buttonTitles(), QStringList{"确定"});
    EXPECT_EQ(success->tag(), 0);
    EXPECT_EQ(success->delegate(), nullptr);
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);

    answer("KRQM3040", standin::Reply::answer("0", "该课时已被预约"));
    ui::test::tap(book);  // the same class again
    ASSERT_TRUE(waitForCount("KRQM3040", 2));
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), "该课时已被预约");
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    EXPECT_EQ(ui::test::topAlert()->delegate(), screen);
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), screen);

    answer("KRQM3040", closed());
    ui::test::tap(book);
    ASSERT_TRUE(settle([] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Error; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
    EXPECT_EQ(sentCount("KRQM3040"), 3);
    EXPECT_EQ(cells(screen).size(), 3);  // nothing on screen changed
}

// A coach with more work dates than anyone scrolls through: the grid holds the first classes
// up to its bound and builds only the rows near the visible ones, as the person scrolls.
TEST_F(TimetableTest, ALongTimetableIsBoundedAndBuiltAsItScrolls)
{
    const int bound = 2000;  // classes the timetable shows at most
    const int dates = bound / 8 + 50;
    QJsonArray workdates;
    for (int i = 0; i < dates; ++i)
        workdates.append(workdate(QString("D%1").arg(i), "2", 8));
    KTTeacherOrderViewController* screen = openFromList(coachAnswer(workdates));
    const float rows = float(bound);
    ASSERT_NE(screen->gridView(), nullptr);
    EXPECT_EQ(screen->gridView()->frame().height, 41 * rows + 1);
    EXPECT_EQ(screen->srcl_Content()->contentSize().height, 41 * rows + 20);
    // The records stop with the dates that fill the grid (the calendar reads the kept answer).
    EXPECT_EQ(screen->arr_Class().size(), KTTeacherOrderViewController::kMaxClasses / 8);
    const qsizetype builtAtTop = cells(screen).size();
    EXPECT_GT(builtAtTop, 10);
    EXPECT_LT(builtAtTop, 60);

    // Scrolled by a drag to the foot, step by step: the last class shown is the bound's.
    ui::ScrollView* scroll = screen->srcl_Content();
    while (scroll->contentOffset().y < scroll->maximumContentOffset().y - 1)
        scroll->setContentOffset({0, std::min(scroll->contentOffset().y + 300, scroll->maximumContentOffset().y)});
    ui::test::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(cells(screen).size(), 60);
    KTView* last = nullptr;
    for (KTView* cell : cells(screen))
        if (cell->mod_Class() && (!last || cell->frame().y > last->frame().y))
            last = cell;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->frame().y, 41 * (rows - 1) + 1);
    EXPECT_EQ(Read::textOrEmpty(last->mod_Class()->str_dutyid()),
              QString("D%1-7").arg(bound / 8 - 1));

    // A class built late books like any other.
    answer("KRQM3040", standin::Reply::answer("0", "该课时已被预约"));
    ui::test::tap(last->viewWithTag<ui::Button>(KTTeacherOrderViewController::kOrderTag));
    ASSERT_TRUE(waitForCount("KRQM3040", 1));
    EXPECT_EQ(lastParams("KRQM3040").value("dutyid").toString(), Read::textOrEmpty(last->mod_Class()->str_dutyid()));
}

TEST_F(TimetableTest, ShortScreenStretchesTheGridToTheFoot)
{
    useShortScreen();
    KTTeacherOrderViewController* screen = openFromList(coachAnswer({workdate("2016-03-08", "2", 3)}));
    EXPECT_EQ(screen->srcl_Content()->frame(), (ui::Rect{0, 154, 320, 326}));
    EXPECT_EQ(screen->srcl_Content()->contentSize().height, 327);
    ui::test::screenshot(window(), "lessons_timetable_320x480");
}

}  // namespace
}  // namespace lessons_test
