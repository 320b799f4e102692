// Questions of the shipped subject-four bank as a learner meets them in practice.
#include "platform/data/UserDefaults.h"
#include "theory/Subject4PraViewController.h"
#include "theory/TheoryScreens.h"
#include "theory/TheorySubject.h"

using namespace theorytest;

namespace {

class ShippedSubjectFourTest : public TheoryScreenTest {
protected:
    void SetUp() override
    {
        TheoryScreenTest::SetUp();
        if (Subject4Db::bankPath().isEmpty())
            GTEST_SKIP() << "the question banks are not built";
    }

    // The practice position of the question that shows this picture or video.
    static int positionOf(const QString& mediaName)
    {
        const QList<QuestionCard> all = TheorySubject::subjectFour().allQuestions();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].mediaName == mediaName)
                return i;
        return -1;
    }
    static ui::ImageView* picture(Page* screen)
    {
        for (ui::View* sub : page(screen)->subviews())
            if (auto* view = qobject_cast<ui::ImageView*>(sub))
                return view;
        return nullptr;
    }
};

}  // namespace

// A chemical spill: the picture shows the wind and the two ways out; running downwind is
// marked wrong and the explanation sends the learner upwind.
TEST_F(ShippedSubjectFourTest, DangerousGoodsSpillShowsItsPictureAndExplainsAWrongWayOut)
{
    const int position = positionOf(QStringLiteral("s4_hazmat_spill"));
    ASSERT_GE(position, 0) << "no question shows the spill picture";
    ui::UserDefaults::standard().setString(QString::number(position), "Subject4Pra");
    auto* screen = open<Subject4PraViewController>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->position(), position);

    EXPECT_TRUE(questionText(screen).contains(QStringLiteral("危险化学品"))) << questionText(screen).toStdString();
    ui::ImageView* image = picture(screen);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->image().isNull());

    const QuestionCard& card = screen->questions().at(position);
    const int downwind = int(card.letters.indexOf(QStringLiteral("B")));
    ASSERT_GE(downwind, 0);
    ASSERT_TRUE(card.options.at(downwind).contains(QStringLiteral("下风"))) << card.options.at(downwind).toStdString();
    tapOption(screen, downwind);
    EXPECT_EQ(verdict(screen), "wrong");
    ASSERT_TRUE(shown(screen, Page::ExplanationTag));
    EXPECT_TRUE(label(screen, Page::ExplanationTag)->text().contains(QStringLiteral("上风方向")));
    ui::test::screenshot(window(), "theory_subject4_dangerous_goods");
}
