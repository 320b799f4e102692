// The school rating: the list of schools to rate, the rating screen's star rows, checks,
// submission and its way to the complaint form.
#include "RatingFixture.h"

#include "platform/views/AlertView.h"
#include "schools/CommentViewController.h"
#include "schools/KTComplaintViewController.h"
#include "schools/SchoolCommentViewController.h"

using namespace schools_test;

namespace {

const QJsonObject kSchool{{"schoolcode", "JX028003"}, {"schoolname", "成都锦华驾校"}, {"level", "4"},
                          {"studentnum", "1768"}, {"address", "成都市锦江区锦华路一段209号"}};

class SchoolRatingTest : public RatingTest {
protected:
    // The rating screen of kSchool (or `school`), its earlier rating answered with `reply`.
    CommentViewController* openRating(const standin::Reply& reply, const QJsonObject& school = kSchool)
    {
        answer("KRQM30115", reply);
        rating = open<CommentViewController>("CommentViewController",
                                             [&](CommentViewController* s) { s->setSchoolDic(school); });
        EXPECT_TRUE(waitForAnswer("KRQM30115"));
        return rating;
    }
    CommentViewController* openUnrated() { return openRating(standin::Reply::answer("1", "")); }
    ui::View* row(int i) const { return rating->outlet(QStringLiteral("xing%1_view").arg(i)); }
    ui::Button* submit() const { return rating->outlet<ui::Button>("commetnBtn"); }
    void tapStar(int rowIndex, int tag) { ui::test::tapStar(row(rowIndex), tag); }

    CommentViewController* rating = nullptr;
};

}  // namespace

TEST_F(SchoolRatingTest, StarTapsLightOnlyTheirOwnRowAndTheLastTapIsSent)
{
    openUnrated();
    // The earlier rating is asked for by the learner, of the learner's school, for this school.
    EXPECT_EQ(lastParams("KRQM30115"),
              (QJsonObject{{"uid", kUid}, {"schoolcode", "JX028010"}, {"commentschoolcode", "JX028003"}}));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(starButtonCount(row(i)), 5);
        EXPECT_EQ(StarRow::litCount(row(i)), 0);
        for (int tag = 10; tag <= 14; ++tag)
            EXPECT_EQ(star(row(i), tag)->frame(), StarRow::starFrame(tag - 10));
    }
    EXPECT_FALSE(submit()->hidden());

    tapStar(2, 13);
    EXPECT_EQ(StarRow::litCount(row(2)), 4);
    EXPECT_EQ(rating->level2(), 4);
    for (int i : {1, 3, 4})
        EXPECT_EQ(StarRow::litCount(row(i)), 0) << i;
    EXPECT_EQ(star(row(2), 13)->backgroundImageForState(ui::ControlState::Normal).name(), "Z_CommonImage_StarImgH_S");
    EXPECT_EQ(star(row(2), 14)->backgroundImageForState(ui::ControlState::Normal).name(), "Z_CommonImage_StarImgN_S");

    tapStar(2, 11);
    EXPECT_EQ(StarRow::litCount(row(2)), 2);
    EXPECT_EQ(rating->level2(), 2);
    EXPECT_EQ(rating->level1(), 0);

    tapStar(1, 14);
    tapStar(3, 10);
    tapStar(4, 12);
    ui::test::screenshot(window(), "school_rating_unrated_chosen");
    EXPECT_EQ(rating->level1(), 5);
    ui::test::tap(submit());
    ASSERT_TRUE(waitForAnswer("KRQM30120"));
    const QJsonObject sent = lastParams("KRQM30120");
    const QJsonObject expected{{"uid", kUid}, {"schoolcode", "JX028010"}, {"commentschoolcode", "JX028003"},
                               {"skill", "5"}, {"environment", "2"}, {"car", "1"}, {"service", "3"}, {"comment", ""}};
    EXPECT_EQ(sent, expected);
}

TEST_F(SchoolRatingTest, MissingLevelsAreReportedInOrderAndNothingIsSent)
{
    struct Case {
        std::vector<int> rowsChosen;
        QString message;
    };
    const std::vector<Case> cases = {
        {{}, "培训水平未评价"},
        {{2, 3, 4}, "培训水平未评价"},
        {{1}, "学校环境未评价"},
        {{1, 3, 4}, "学校环境未评价"},
        {{1, 2}, "车辆设备未评价"},
        {{1, 2, 4}, "车辆设备未评价"},
        {{1, 2, 3}, "服务态度未评价"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " after " + std::to_string(c.rowsChosen.size()));
        openUnrated();
        for (int i : c.rowsChosen)
            tapStar(i, 12);
        ui::ProgressHUD::clearHistory();
        ui::test::tap(submit());
        ui::test::processEvents();
        EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
        EXPECT_EQ(ui::ProgressHUD::currentText(), c.message);
        EXPECT_EQ(sentCount("KRQM30120"), 0);
        ui::test::advance(5000);
    }
}

TEST_F(SchoolRatingTest, EarlierRatingIsShownReadOnly)
{
    const QJsonValue null = QJsonValue::Null;
    struct Case {
        QJsonValue skill;
        int lit;
    };
    for (const Case& c : {Case{"0", 0}, Case{"3", 3}, Case{5, 5}, Case{"7", 5}, Case{null, 0}, Case{"-2", 0}}) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.skill}).toJson(QJsonDocument::Compact).toStdString());
        openRating(standin::Reply::answer(
            "1", "", {QJsonObject{{"skill", c.skill}, {"environment", "5"}, {"car", "0"}, {"service", "2"}}}));
        EXPECT_EQ(StarRow::litCount(row(1)), c.lit);
        EXPECT_EQ(StarRow::litCount(row(2)), 5);
        EXPECT_EQ(StarRow::litCount(row(3)), 0);  // a "car" of "0" stays unlit
        EXPECT_EQ(StarRow::litCount(row(4)), 2);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(starButtonCount(row(i)), 0);
            EXPECT_EQ(pictureCount(row(i)), 5);
        }
        EXPECT_TRUE(submit()->hidden());
        EXPECT_EQ(rating->level1(), 0);
    }
    ui::test::screenshot(window(), "school_rating_rated");
}

TEST_F(SchoolRatingTest, HeaderAndComplaintButtonInEveryState)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int stars;  // star buttons per row
        int pictures;
        bool submitShown;
        QString alert = {};         // the refusal's alert message, if any
        QString overlayError = {};  // the overlay's error message, if any
    };
    const std::vector<Case> cases = {
        {"unrated", [this] { answer("KRQM30115", standin::Reply::answer("1", "")); }, 5, 0, true},
        {"rated", [this] {
             answer("KRQM30115", standin::Reply::answer("1", "", {QJsonObject{{"skill", "1"}}}));
         }, 0, 5, false},
        {"refused", [this] { answer("KRQM30115", standin::Reply::answer("0", "暂无权限")); }, 0, 0, false, "暂无权限"},
        {"failed", [this] {
             ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
         }, 0, 0, false, "", "获取信息失败，请检查网络"},
    };
    const QJsonObject school{{"schoolcode", "JX028003"}, {"schoolname", QJsonValue::Null}, {"level", QJsonValue::Null},
                             {"address", "锦华路"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceConfig::setBaseURL(standin->baseUrl());
        ui::ProgressHUD::clearHistory();
        c.arrange();
        rating = open<CommentViewController>("CommentViewController",
                                             [&](CommentViewController* s) { s->setSchoolDic(school); });
        ASSERT_TRUE(ui::test::waitForIdle());
        if (c.alert.isEmpty()) {
            EXPECT_EQ(ui::test::topAlert(), nullptr);
        } else {
            ASSERT_NE(ui::test::topAlert(), nullptr);
            EXPECT_EQ(ui::test::topAlert()->message(), c.alert);
            EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
            ui::test::pressAlertButton("确定");
        }
        EXPECT_EQ(ui::test::lastOverlayError(), c.overlayError);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(starButtonCount(row(i)), c.stars);
            EXPECT_EQ(pictureCount(row(i)), c.pictures);
        }
        EXPECT_EQ(!submit()->hidden(), c.submitShown);
        // Header: a null grade lights no star; an absent "studentnum" shows "0".
        EXPECT_EQ(rating->outlet<ui::Label>("nameLab")->text(), "");
        EXPECT_EQ(rating->outlet<ui::Label>("numLab")->text(), "(已有0人报名)");
        EXPECT_EQ(rating->outlet<ui::Label>("disLab")->text(), "地址:锦华路");
        EXPECT_EQ(StarRow::litCount(rating->outlet("commetView")), 0);

        ui::test::tap(rating->outlet<ui::Button>("tousuButton"));
        ui::test::processEvents();
        auto* form = qobject_cast<KTComplaintViewController*>(top());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->titleType(), "投诉驾校");
        EXPECT_EQ(form->schoolcode(), "JX028003");
        EXPECT_TRUE(form->schoolname().isEmpty());  // by the null rule, not "(null)"
        EXPECT_TRUE(form->examid().isNull());
    }
}

TEST_F(SchoolRatingTest, SubmitOutcomes)
{
    // Refused: the alert, the stars stay and a second submission is possible.
    openUnrated();
    for (int i = 1; i <= 4; ++i)
        tapStar(i, 10 + i);
    answer("KRQM30120", standin::Reply::answer("0", "您已评价过该驾校"));
    ui::test::tap(submit());
    ASSERT_TRUE(waitForAnswer("KRQM30120"));
    ASSERT_NE(ui::test::topAlert(), nullptr);
    EXPECT_EQ(ui::test::topAlert()->message(), "您已评价过该驾校");
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    ui::test::pressAlertButton("确定");
    EXPECT_EQ(top(), rating);
    EXPECT_EQ(StarRow::litCount(row(4)), 5);

    // Transport failure: the message, the screen unchanged.
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    ui::ProgressHUD::clearHistory();
    ui::test::tap(submit());
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
    EXPECT_EQ(ui::test::lastOverlayError(), "获取信息失败，请检查网络");
    EXPECT_EQ(top(), rating);
    EXPECT_EQ(rating->level3(), 4);
}

TEST_F(SchoolRatingTest, ListRatesASchoolAndKeepsItsRows)
{
    installDemo();
    auto* schools = open<SchoolCommentViewController>("SchoolCommentViewController");
    ASSERT_TRUE(waitForAnswer("KRQM30110"));
    EXPECT_EQ(lastParams("KRQM30110"), (QJsonObject{{"uid", kUid}, {"schoolcode", "JX028010"}}));
    ASSERT_EQ(schools->dataArr().size(), 3);
    ui::TableView* table = schools->tableview();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height, 112);
    ui::TableViewCell* cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(cell, nullptr);
    QStringList texts;
    for (auto* label : cell->contentView()->findChildren<ui::Label*>())
        texts << label->text();
    EXPECT_EQ(texts, (QStringList{"成都锦华驾校", "(已有1768人报名)", "地址:成都市锦江区锦华路一段209号"}));
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    // Every text ends short of the arrow, inside the part of the row that is drawn, so a long
    // address shows its "…".
    for (auto* label : cell->contentView()->findChildren<ui::Label*>())
        EXPECT_LE(label->frame().maxX(), cell->contentView()->frame().width) << label->text().toStdString();
    EXPECT_TRUE(waitForLogosIn(table));
    ui::test::screenshot(window(), "school_rating_list");

    // The first school is unrated: rate it, come back to the same rows, nothing asked again.
    tapRow(table, 0);
    ui::test::processEvents();
    rating = qobject_cast<CommentViewController*>(top());
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->schoolDic().value("schoolcode"), QJsonValue("JX028010"));
    ASSERT_TRUE(waitForAnswer("KRQM30115"));
    for (int i = 1; i <= 4; ++i)
        tapStar(i, 14);
    ui::test::tap(submit());
    ASSERT_TRUE(waitForAnswer("KRQM30120"));
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Success);
    EXPECT_EQ(ui::ProgressHUD::currentText(), "评价成功");
    ui::test::advance(1000);
    EXPECT_EQ(top(), schools);
    EXPECT_EQ(schools->dataArr().size(), 3);
    EXPECT_EQ(sentCount("KRQM30110"), 1);

    // Opened again, it shows the rating just sent, read-only.
    tapRow(table, 0);
    ui::test::processEvents();
    rating = qobject_cast<CommentViewController*>(top());
    ASSERT_TRUE(waitForAnswer("KRQM30115", 2));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(StarRow::litCount(row(i)), 5) << i;
    EXPECT_TRUE(submit()->hidden());
}
