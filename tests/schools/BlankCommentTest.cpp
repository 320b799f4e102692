// A comment of blanks only says nothing: the exam rating, the coach rating and the complaint
// form refuse it as they refuse an empty one, with the empty-comment text each shows, and send
// nothing. (The school rating has no comment to give.)
#include "RatingFixture.h"

#include "lessons/KTE_HistoryModel.h"
#include "lessons/TeacherCommentViewController.h"
#include "schools/ExamCommentViewController.h"
#include "schools/KTComplaintViewController.h"

using namespace schools_test;

namespace {

class BlankCommentTest : public RatingTest {
protected:
    // A form opened with everything but the comment given: its comment box and its submit button.
    struct Form {
        ui::ViewController* screen = nullptr;
        ui::TextView* box = nullptr;
        ui::Button* submit = nullptr;
    };

    Form examRating()
    {
        answer("KRQM3087", standin::Reply::answer("1", ""));
        const QJsonObject exam{{"examroom", "新津科目三考场"}, {"examtime", "2015-09-01 08:30"}, {"subject", "3"},
                               {"status", "1"}, {"examorderid", "xueyuan01-3"}};
        auto* screen = open<ExamCommentViewController>("ExamCommentViewController",
                                                       [&](ExamCommentViewController* s) { s->setExamDic(exam); });
        EXPECT_TRUE(waitForAnswer("KRQM3087"));
        return rated(screen, 3);
    }
    Form coachRating()
    {
        answer("KRQM3065", standin::Reply::answer("1", ""));
        const QJsonObject booking{{"coachid", "JL00203"}, {"coachname", "马静"}, {"date", "2016-03-01"},
                                  {"starttime", "14:00"}, {"endtime", "15:00"}, {"orderid", "xueyuan01-H07"},
                                  {"orderstatus", "2"}, {"schoolcode", "JX028002"}, {"schoolname", "成都东门驾校"},
                                  {"comment", ""}, {"reply", ""}, {"commentStatus", "0"}};
        auto* screen = open<TeacherCommentViewController>("TeacherCommentViewController", [&](TeacherCommentViewController* s) {
            s->setAMol(KTE_HistoryModel::withAnswer(booking));
        });
        EXPECT_TRUE(waitForAnswer("KRQM3065"));
        return rated(screen, 3);
    }
    Form complaint(const QString& type)
    {
        auto* screen = open<KTComplaintViewController>("KTComplaintViewController", [&](KTComplaintViewController* f) {
            f->setTitleType(type);
            f->setSchoolcode("JX028003");
            f->setSchoolname("成都锦华驾校");
            f->setExamid("xueyuan01-2");
        });
        return {screen, screen->outlet<ui::TextView>("tousuView"), screen->outlet<ui::Button>("sendButton")};
    }
    Form schoolComplaint() { return complaint(KTComplaintViewController::kSchoolType); }
    Form examComplaint() { return complaint(KTComplaintViewController::kExamType); }

    // A rating screen with a mark in each of its first `rows` star rows.
    static Form rated(ui::ViewController* screen, int rows)
    {
        for (int i = 1; i <= rows; ++i) {
            ui::test::tap(star(screen->outlet(QStringLiteral("xing%1_view").arg(i)), 13));
            ui::test::processEvents();
        }
        return {screen, screen->outlet<ui::TextView>("commentTv"), screen->outlet<ui::Button>("commetnBtn")};
    }
};

TEST_F(BlankCommentTest, EveryCommentFormRefusesBlanksOnlyAndSendsNothing)
{
    struct Case {
        const char* form;
        std::function<Form()> open;
        QString code;     // what it would send
        QString message;  // its empty-comment text
    };
    const Case forms[] = {
        {"exam rating", [this] { return examRating(); }, "KRQM3086", "评论内容不能为空！"},
        {"coach rating", [this] { return coachRating(); }, "KRQM3060", "评论内容不能为空！"},
        {"school complaint", [this] { return schoolComplaint(); }, "KRQM30125", "请输入投诉内容"},
        {"exam complaint", [this] { return examComplaint(); }, "KRQM3089", "请输入投诉内容"},
    };
    // Blanks, line breaks and tabs, and the full-width blank of a Chinese keyboard.
    const QString blanks[] = {QStringLiteral(" "), QStringLiteral(" \n\t "), QStringLiteral("\u3000\u3000")};
    for (const Case& c : forms) {
        for (const QString& typed : blanks) {
            SCOPED_TRACE(QStringLiteral("%1, %2 characters").arg(QString::fromUtf8(c.form)).arg(typed.size()).toStdString());
            const Form form = c.open();
            ASSERT_TRUE(form.screen && form.box && form.submit);
            typeIntoBox(form.box, typed);
            EXPECT_EQ(form.box->text(), typed);
            ui::ProgressHUD::clearHistory();
            // The keyboard goes down first, as a person closes it before reaching the button
            // it covers.
            form.screen->view()->endEditing();
            ui::test::processEvents();
            ui::test::tap(form.submit);
            ASSERT_TRUE(ui::test::waitForIdle());
            EXPECT_EQ(ui::test::lastOverlayError(), c.message);
            EXPECT_EQ(sentCount(c.code), 0);
            EXPECT_EQ(top(), form.screen);
            ui::test::advance(5000);
        }
    }
}

}  // namespace
