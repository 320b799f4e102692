// The ratings and complaints as a signed-in learner reaches them: learn page → 评价驾校 → a
// school → its complaint form, and learn page → 我的投诉, against the stand-in's demo answers.
#include "home/HomeFixture.h"

#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "platform/lists/TableView.h"
#include "platform/views/Button.h"
#include "schools/CommentViewController.h"
#include "schools/KTComplaintViewController.h"
#include "schools/KTMyComplaintViewController.h"
#include "schools/SchoolCommentViewController.h"
#include "standin/DemoRatings.h"
#include "standin/DemoSchools.h"

using home_test::HomeTest;

TEST_F(HomeTest, LearnerRatesASchoolAndListsComplaintsFromTheLearnPage)
{
    remember();
    standin::DemoRatings::install(*standin, standin::DemoSchools::load());
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    // The sign-in archived the user: the complaint screens name the learner by that record.
    ASSERT_EQ(QMBaseTool::currentUserInfo()->uid(), KTSingletonClass::shareSingletonClass()->currentUid());

    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::ViewController* learn = nav->topViewController();
    ASSERT_EQ(learn->storyboardIdentifier(), "KTLearnViewController");
    ASSERT_TRUE(settle());

    ui::test::tapButton(learn->view(), "评价驾校");
    ui::test::advance(500);
    auto* schools = qobject_cast<SchoolCommentViewController*>(nav->topViewController());
    ASSERT_NE(schools, nullptr);
    ASSERT_TRUE(settle([schools] { return schools->dataArr().size() == 3; }));

    // The school rated from the start shows its rating; its complaint form is one tap away.
    ui::test::tap(schools->tableview()->cellForRowAtIndexPath({0, 1}));
    ui::test::advance(500);
    auto* rating = qobject_cast<CommentViewController*>(nav->topViewController());
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(settle([rating] { return !rating->dataArr().isEmpty(); }));
    ui::test::tap(rating->outlet<ui::Button>("tousuButton"));
    ui::test::advance(500);
    ASSERT_NE(qobject_cast<KTComplaintViewController*>(nav->topViewController()), nullptr);

    nav->popToViewController(learn, false);
    ui::test::processEvents();
    ui::test::tapButton(learn->view(), "我的投诉");
    ui::test::advance(500);
    auto* complaints = qobject_cast<KTMyComplaintViewController*>(nav->topViewController());
    ASSERT_NE(complaints, nullptr);
    ASSERT_TRUE(settle([complaints] { return complaints->testArray().size() == 2; }));
}
