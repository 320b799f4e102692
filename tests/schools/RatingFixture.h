#pragma once
// The rating and complaint screens against the in-process stand-in, with a signed-in learner
// whose archived record is the same user.
#include "SchoolsFixture.h"

#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "platform/text/TextView.h"
#include "shared/StarRow.h"
#include "support/Stars.h"
#include "standin/DemoRatings.h"

#include <QJsonDocument>
#include <QTextEdit>

namespace schools_test {

inline const QString kUid = QStringLiteral("xueyuan01");

// The archived user record ("user.data") of this uid and name; a null uid leaves it out.
inline void archiveUser(const QString& uid, const QString& username = QStringLiteral("xueyuan01"))
{
    auto user = std::make_shared<QMUserModel>();
    user->setUid(uid);
    user->setUsername(username);
    user->setHasLogin(true);
    QMBaseTool::saveUserInfo(user);
}

class RatingTest : public SchoolsTest {
protected:
    void SetUp() override
    {
        SchoolsTest::SetUp();
        QMBaseTool::resetForTesting();
        archiveUser(kUid);
        ui::ProgressHUD::clearHistory();
    }
    void TearDown() override
    {
        QMBaseTool::resetForTesting();
        SchoolsTest::TearDown();
    }

    // The stand-in's demo answers for ratings and complaints.
    void installDemo() { standin::DemoRatings::install(*standin, standin::DemoSchools::load()); }

    // A stack whose root is a plain opener, with the storyboard screen pushed over it after
    // `configure` ran on it.
    template <class Screen> Screen* open(const QString& identifier, const std::function<void(Screen*)>& configure = {})
    {
        opener = new ui::ViewController();
        nav = new ui::NavigationController(opener);
        showRoot(nav);
        auto* screen = qobject_cast<Screen*>(board()->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << identifier.toStdString();
        if (!screen)
            return nullptr;
        if (configure)
            configure(screen);
        nav->pushViewController(screen, false);
        ui::test::processEvents();
        return screen;
    }

    static ui::Button* star(ui::View* row, int tag) { return ui::test::starButton(row, tag); }
    static int starButtonCount(ui::View* row) { return ui::test::starButtonCount(row); }
    static int pictureCount(ui::View* row) { return ui::test::starPictureCount(row); }

    // Types into a text view as a user does: a tap gives it the keyboard, then the text.
    static void typeIntoBox(ui::TextView* box, const QString& text)
    {
        ui::test::tap(box);
        ui::test::processEvents();
        ui::test::typeInto(box->textEdit(), text);
        ui::test::processEvents();
    }

    // Waits until no logo of the table's visible rows shows the placeholder.
    static bool waitForLogosIn(ui::TableView* table)
    {
        return ui::test::waitUntil([table] {
            ui::test::advance(1);
            for (ui::TableViewCell* cell : table->visibleCells())
                for (auto* image : cell->contentView()->findChildren<ui::ImageView*>())
                    if (image->image().name() == "tempImg")
                        return false;
            return true;
        });
    }

    ui::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }
};

}  // namespace schools_test
