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

// A chemical spill: the stem gives the wind's direction and the options name only the picture's
// exits, so the way out is read from the picture; running to the downwind exit B is marked wrong
// and the explanation sends the learner upwind.
TEST_F(ShippedSubjectFourTest, DangerousGoodsSpillShowsItsPictureAndExplainsAWrongWayOut)
{
    const int position = positionOf(QStringLiteral("s4_hazmat_spill"));
    ASSERT_GE(position, 0) << "no question shows the spill picture";
    ui::UserDefaults::standard().setString(QString::number(position), "Subject4Pra");
    auto* screen = open<Subject4PraViewController>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->position(), position);

    EXPECT_TRUE(questionText(screen).contains(QStringLiteral("危险化学品"))) << questionText(screen).toStdString();
    EXPECT_TRUE(questionText(screen).contains(QStringLiteral("风沿图中箭头方向吹"))) << questionText(screen).toStdString();
    ui::ImageView* image = picture(screen);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->image().isNull());

    const QuestionCard& card = screen->questions().at(position);
    for (const QString& option : card.options)
        EXPECT_FALSE(option.contains(QStringLiteral("上风")) || option.contains(QStringLiteral("下风")))
            << "the option names the wind side: " << option.toStdString();
    const int downwind = int(card.letters.indexOf(QStringLiteral("B")));
    ASSERT_GE(downwind, 0);
    ASSERT_TRUE(card.options.at(downwind).contains(QStringLiteral("B处"))) << card.options.at(downwind).toStdString();
    tapOption(screen, downwind);
    EXPECT_EQ(verdict(screen), "wrong");
    ASSERT_TRUE(shown(screen, Page::ExplanationTag));
    EXPECT_TRUE(label(screen, Page::ExplanationTag)->text().contains(QStringLiteral("上风方向")));
    ui::test::screenshot(window(), "theory_subject4_dangerous_goods");
}

// Pictures of road situations as the learner meets them in practice: a burst tyre, a fire in a
// tunnel and a roundabout; each is drawn on its page and answered right.
TEST_F(ShippedSubjectFourTest, TyreTunnelAndRoundaboutPicturesShow)
{
    for (const char* name : {"s4_tyre_burst", "s4_tunnel_fire", "s4_roundabout"}) {
        SCOPED_TRACE(name);
        const int position = positionOf(QString::fromLatin1(name));
        ASSERT_GE(position, 0) << "no question shows the picture";
        ui::UserDefaults::standard().setString(QString::number(position), "Subject4Pra");
        auto* screen = open<Subject4PraViewController>();
        ASSERT_EQ(screen->position(), position);
        ui::ImageView* image = picture(screen);
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->image().isNull());
        EXPECT_TRUE(image->isVisibleTo(screen->view()));

        const QuestionCard& card = screen->questions().at(position);
        const int right = int(card.letters.indexOf(card.answer));
        ASSERT_GE(right, 0);
        tapOption(screen, right);
        EXPECT_EQ(verdict(screen), "right");
        ui::test::screenshot(window(), QStringLiteral("theory_shipped_") + QString::fromLatin1(name));
        back(screen);
    }
}
