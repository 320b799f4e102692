#pragma once
// The account screens a signed-in user reaches: the root screen launched from the storyboard,
// its remembered sign-in answered by the stand-in, and the user menu.
#include "AccountFixture.h"

#include "core/KTB_UserModel.h"
#include "core/RememberedLogin.h"
#include "core/KTUserInfo.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "home/KTRootViewController.h"
#include "home/PZPopMenu.h"
#include "platform/data/ImageLoader.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/Label.h"

#include <optional>

namespace account_test {

// The demo user of the stand-in's sign-in answer.
inline const QString kUid = QStringLiteral("xueyuan01");
inline const QString kPassword = QStringLiteral("123456");
inline const QString kIdCard = QStringLiteral("330106199901011234");

// The user the sign-in answer gives.
struct User {
    std::optional<QString> appcode = QStringLiteral("app01_nm");  // none: no school application
    QJsonValue username = QStringLiteral("李明");
    QJsonValue icard = kIdCard;
    QJsonValue phone = QStringLiteral("13800138000");
    QJsonValue email = QStringLiteral("liming@example.com");
};

class SignedInTest : public AccountTest {
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        QMBaseTool::resetForTesting();
        ui::ImageLoader::shared().clearMemoryCache();
    }
    void TearDown() override
    {
        QMBaseTool::resetForTesting();
        AccountTest::TearDown();
    }

    static standin::Reply signInAnswer(const User& user)
    {
        QJsonObject record{{"uid", kUid}, {"username", user.username}, {"icard", user.icard},
                           {"phone", user.phone}, {"email", user.email}, {"pwd", ""}};
        QJsonArray apps;
        if (user.appcode)
            apps.append(QJsonObject{{"appcode", *user.appcode}, {"schoolcode", "JX0571001"}, {"schoolname", "顺通驾校"}});
        record["userapps"] = apps;
        return standin::Reply::answer("1", "登录成功", QJsonArray{record});
    }

    // Launches the storyboard's first screen with a remembered user, who is signed in again.
    KTRootViewController* launchSignedIn(const User& user = User())
    {
        RememberedLogin::remember(kUid, kPassword);
        RememberedLogin::setRememberOn(true);
        answer("KRQM1025", signInAnswer(user));
        ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName("Main");
        nav = qobject_cast<ui::NavigationController*>(storyboard->instantiateInitialViewController());
        EXPECT_NE(nav, nullptr);
        if (!nav)
            return nullptr;
        showRoot(nav);
        auto* root = qobject_cast<KTRootViewController*>(nav->topViewController());
        EXPECT_TRUE(waitForAnswer("KRQM1025"));
        EXPECT_TRUE(KTSingletonClass::shareSingletonClass()->isLogin());
        // The banner request at launch answers too; let it settle.
        EXPECT_TRUE(waitForAnswer("KRQM1070"));
        ui::test::advance(1);
        return root;
    }

    // Signs the same phone in again with another answer (as the sign-in screen would).
    void signInAgain(const User& user)
    {
        answer("KRQM1025", signInAnswer(user));
        const qsizetype before = standin->requestsFor("KRQM1025").size();
        KTSingletonClass::sendLoginWithUid(kUid, kPassword, false, {});
        ASSERT_TRUE(waitForAnswer("KRQM1025", before + 1));
    }

    // Opens the user menu of the root screen and chooses the row with this title.
    template <class Screen> Screen* choose(KTRootViewController* root, const QString& title)
    {
        EXPECT_NE(root, nullptr);
        if (!root)
            return nullptr;
        nav->popToRootViewController(false);
        ui::test::processEvents();
        ui::test::tapTag(root->view(), KTRootViewController::kMenuTag);
        ui::test::advance(1);
        auto* menu = window()->findChild<PZPopMenu*>();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        for (ui::TableViewCell* cell : menu->tabV_Menu()->visibleCells()) {
            if (cell->textLabel()->text() == title) {
                ui::test::tap(cell);
                ui::test::advance(500);
                auto* screen = qobject_cast<Screen*>(nav->topViewController());
                EXPECT_NE(screen, nullptr) << "the menu row " << title.toStdString() << " opened another screen";
                return screen;
            }
        }
        ADD_FAILURE() << "no menu row " << title.toStdString();
        return nullptr;
    }

    // Sends a request by tapping and waits for its answer to be handled.
    bool tapAndWait(ui::View* root, int tag, const QString& code)
    {
        const qsizetype before = standin->requestsFor(code).size();
        ui::test::tapTag(root, tag);
        return waitForAnswer(code, before + 1);
    }

    // What the phone keeps: the defaults file, the archive "user.data", the remembered password.
    struct Stored {
        QByteArray defaults;
        QByteArray archive;
        QString password;
        qsizetype secrets = 0;
        bool operator==(const Stored&) const = default;
    };
    Stored stored() const
    {
        ui::UserDefaults::standard().synchronize();
        Stored s;
        QFile defaults(ui::UserDefaults::standard().filePath());
        if (defaults.open(QIODevice::ReadOnly))
            s.defaults = defaults.readAll();
        QFile archive(QMBaseTool::archivePath());
        if (archive.open(QIODevice::ReadOnly))
            s.archive = archive.readAll();
        s.password = RememberedLogin::rememberedPassword();
        s.secrets = secrets->count();
        return s;
    }

    static ui::Button* button(ui::View* root, int tag) { return root->viewWithTag<ui::Button>(tag); }
};

}  // namespace account_test
