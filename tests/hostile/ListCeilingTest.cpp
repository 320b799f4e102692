// The screens that keep the service's records as they came hold at most 2,000 of them, the
// first ones in order, however many an answer sends: the ceiling every list keeps.
#include "app/KTSuperViewController.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "lessons/HisInfoViewController.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/SingleStudyDetailViewController.h"
#include "lessons/StudyHisViewController.h"
#include "lessons/TeachHistoryViewController.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/Storyboard.h"
#include "schools/CommentViewController.h"
#include "schools/ExamCommentViewController.h"
#include "schools/SchoolCommentViewController.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace {

using Kept = std::function<QList<QJsonObject>(ui::ViewController*)>;

struct CeilingCase {
    const char* name;
    const char* identifier;
    const char* code;
    std::function<void(ui::ViewController*)> prepare;  // what the screen is given before it loads
    Kept kept;  // the records the screen keeps
    bool coach = false;  // signed in as the demo coach
    bool nested = false;  // the records are the "details" of the answer's first record
    // What sends the request once the screen has loaded (none: loading sends it).
    std::function<void(ui::ViewController*)> ask = {};
};

void PrintTo(const CeilingCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class Screen>
std::function<void(ui::ViewController*)> given(std::function<void(Screen*)> prepare)
{
    return [prepare](ui::ViewController* page) {
        if (auto* screen = qobject_cast<Screen*>(page); screen && prepare)
            prepare(screen);
    };
}

template <class Screen>
Kept keptRecords()
{
    return [](ui::ViewController* page) {
        auto* screen = qobject_cast<Screen*>(page);
        return screen ? screen->dataArr() : QList<QJsonObject>();
    };
}

const CeilingCase kCases[] = {
    {"TrainingRecords", "StudyHisViewController", "KRQM3075",
     given<StudyHisViewController>([](StudyHisViewController* s) { s->setSubjectStr("2"); }),
     keptRecords<StudyHisViewController>()},
    {"TrainingSchool", "SingleStudyDetailViewController", "KRQM3080",
     given<SingleStudyDetailViewController>([](SingleStudyDetailViewController* s) { s->setTrainschoolcode("JX028010"); }),
     keptRecords<SingleStudyDetailViewController>()},
    {"CoachHistory", "TeachHistoryViewController", "KRQM4015", {}, keptRecords<TeachHistoryViewController>(), true, true,
     [](ui::ViewController* page) { qobject_cast<TeachHistoryViewController*>(page)->searchBtnClick(nullptr); }},
    {"CoachLearner", "HisInfoViewController", "KRQM4020",
     given<HisInfoViewController>([](HisInfoViewController* s) {
         s->setStudentuid("xueyuan01");
         s->setStartStr("2016-02-01");
         s->setEndStr("2016-03-07");
     }),
     keptRecords<HisInfoViewController>(), true},
    {"SchoolsToRate", "SchoolCommentViewController", "KRQM30110", {}, keptRecords<SchoolCommentViewController>()},
    {"SchoolRating", "CommentViewController", "KRQM30115",
     given<CommentViewController>(
         [](CommentViewController* s) { s->setSchoolDic(QJsonObject{{"schoolcode", "JX028010"}}); }),
     keptRecords<CommentViewController>()},
    {"ExamRating", "ExamCommentViewController", "KRQM3087",
     given<ExamCommentViewController>([](ExamCommentViewController* s) {
         s->setExamDic(QJsonObject{{"subject", "3"}, {"examorderid", "xueyuan01-3"}});
     }),
     keptRecords<ExamCommentViewController>()},
    {"LessonRating", "TeacherCommentViewController", "KRQM3065",
     given<TeacherCommentViewController>([](TeacherCommentViewController* s) {
         s->setAMol(KTE_HistoryModel::withAnswer(
             QJsonObject{{"orderid", "xueyuan01-H07"}, {"schoolcode", "JX028010"}, {"commentStatus", "1"}}));
     }),
     keptRecords<TeacherCommentViewController>()},
};

class ListCeilingTest : public ui::test::StandinTest, public ::testing::WithParamInterface<CeilingCase> {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        const bool coach = GetParam().coach;
        const QString uid = coach ? QStringLiteral("jiaolian01") : QStringLiteral("xueyuan01");
        const QJsonObject app{{"appcode", coach ? "app02_nm" : "app01_nm"}, {"schoolcode", "JX028010"},
                              {"schoolname", "成都蜀风驾校"}};
        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        session->setObj_UserInfo(KTUserInfo::withAnswer(
            QJsonObject{{"uid", uid}, {"username", uid}, {"moreschool", "1"}, {"userapps", QJsonArray{app}}}));
        session->setIsLogin(true);
    }
};

}  // namespace

TEST_P(ListCeilingTest, KeepsTheFirst2000Records)
{
    const CeilingCase& c = GetParam();
    QJsonArray records;
    for (int i = 0; i < 2500; ++i)
        records.append(QJsonObject{{"n", i}, {"targetname", QStringLiteral("学员%1").arg(i)}});
    answer(QString::fromLatin1(c.code),
           standin::Reply::answer("1", "", c.nested ? QJsonArray{QJsonObject{{"details", records}}} : records));

    auto* nav = new ui::NavigationController(new KTSuperViewController());
    showRoot(nav);
    ui::ViewController* page = ui::Storyboard::storyboardWithName(QStringLiteral("Main"))
                                   ->instantiateViewControllerWithIdentifier(QString::fromLatin1(c.identifier));
    ASSERT_NE(page, nullptr) << c.identifier;
    if (c.prepare)
        c.prepare(page);
    nav->pushViewController(page, false);
    ui::test::processEvents();
    if (c.ask)
        c.ask(page);
    ASSERT_TRUE(waitForAnswer(QString::fromLatin1(c.code)));

    const QList<QJsonObject> kept = c.kept(page);
    ASSERT_EQ(kept.size(), 2000);
    EXPECT_EQ(kept.first().value("n").toInt(), 0);
    EXPECT_EQ(kept.last().value("n").toInt(), 1999);
}

namespace {

std::string ceilingCaseName(const ::testing::TestParamInfo<CeilingCase>& param)
{
    return param.param.name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Screens, ListCeilingTest, ::testing::ValuesIn(kCases), ceilingCaseName);
